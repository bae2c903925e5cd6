# A program with nothing to draw (only comments and words of no motion) ends with status 1 and no
# picture: a blank picture would pass for a drawing of it.
#   cmake -DTOOL=gcode-picture -DWORK=folder -P refuse_blank_picture.cmake
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/blank.nc" "(X1 Y2 G1)\nG90 G21\nM30\n")
file(REMOVE "${WORK}/blank.png")
execute_process(COMMAND "${TOOL}" "${WORK}/blank.nc" "${WORK}/blank.png"
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1 OR EXISTS "${WORK}/blank.png" OR NOT message MATCHES "no move to draw")
  message(FATAL_ERROR "status ${status}, message '${message}'")
endif()
