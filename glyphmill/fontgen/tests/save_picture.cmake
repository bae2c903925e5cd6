# Engraves one character with glyphmill-cli from the generated font and draws the program with
# gcode-picture, leaving NAME.nc and NAME.png in OUTPUT_DIR for a person to look at.
# Arguments: CLI, PICTURE_TOOL, FONT, OUTPUT_DIR, CHARACTER, NAME.
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(program "${OUTPUT_DIR}/${NAME}.nc")
set(picture "${OUTPUT_DIR}/${NAME}.png")
file(REMOVE "${program}" "${picture}")

execute_process(COMMAND "${CLI}" --font "${FONT}" "${CHARACTER}" -o "${program}"
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glyphmill-cli ${CHARACTER} failed (${status}): ${message}")
endif()
file(STRINGS "${program}" moves REGEX " Z-0\\.5$")
list(LENGTH moves engraving_moves)
if(engraving_moves LESS 2)
  message(FATAL_ERROR "${program} engraves nothing")
endif()

execute_process(COMMAND "${PICTURE_TOOL}" "${program}" "${picture}"
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0 OR NOT EXISTS "${picture}")
  message(FATAL_ERROR "gcode-picture ${program} failed (${status}): ${message}")
endif()
message(STATUS "${CHARACTER}: ${engraving_moves} engraving moves, picture ${picture}")
