# Runs the README's example: engraves 中国制造 at 20 mm with a feed of 300 and a depth of 0.3 with
# glyphmill-cli and its default font, and draws the program with gcode-picture, leaving
# made-in-china.nc and made-in-china.png in OUTPUT_DIR for a person to look at.
# Arguments: CLI, PICTURE_TOOL, OUTPUT_DIR.
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(program "${OUTPUT_DIR}/made-in-china.nc")
set(picture "${OUTPUT_DIR}/made-in-china.png")
file(REMOVE "${program}" "${picture}")

execute_process(COMMAND "${CLI}" --text 中国制造 --height 20 --feed 300 --depth 0.3 -o "${program}"
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glyphmill-cli --text 中国制造 failed (${status}): ${message}")
endif()
file(STRINGS "${program}" first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^N0 G90 G21 G01 X[0-9.]+ Y[0-9.]+ Z0\\.5 F300\r?$")
  message(FATAL_ERROR "${program} starts with '${first_line}'")
endif()
# Every character ends 20 mm after it starts: the last lifted move reaches X80 on the baseline.
file(STRINGS "${program}" last_moves REGEX " G01 X80 Y0 Z0\\.5")
file(STRINGS "${program}" moves REGEX " Z-0\\.3\r?$")
list(LENGTH moves engraving_moves)
if(engraving_moves LESS 40 OR NOT last_moves)
  message(FATAL_ERROR "${program} does not engrave four characters")
endif()

execute_process(COMMAND "${PICTURE_TOOL}" "${program}" "${picture}" 800
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0 OR NOT EXISTS "${picture}")
  message(FATAL_ERROR "gcode-picture ${program} failed (${status}): ${message}")
endif()
message(STATUS "中国制造: ${engraving_moves} engraving moves, picture ${picture}")
