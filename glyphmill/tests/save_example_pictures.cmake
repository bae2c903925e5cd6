# Runs the README's examples of the text mode with glyphmill-cli and its default font: a mixed
# line, two centred lines and vertical columns; and its plates and seals, the layout files of
# EXAMPLES_DIR. Leaves in OUTPUT_DIR for a person to look at each program NAME.nc, its --svg
# picture NAME.svg drawn by rsvg-convert as NAME.png (the README shows copies from glyphmill/doc)
# and gcode-picture's drawing NAME-gcode.png.
# Arguments: CLI, PICTURE_TOOL, OUTPUT_DIR, EXAMPLES_DIR.
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

# A serial layout writes NAME-NUMBER.nc: `written` names the program that is drawn.
function(engrave_as name written)
  set(program "${OUTPUT_DIR}/${written}.nc")
  set(svg "${OUTPUT_DIR}/${written}.svg")
  file(REMOVE "${program}" "${svg}" "${OUTPUT_DIR}/${written}.png"
       "${OUTPUT_DIR}/${written}-gcode.png")
  execute_process(COMMAND "${CLI}" ${ARGN} --svg "${OUTPUT_DIR}/${name}.svg"
                          -o "${OUTPUT_DIR}/${name}.nc"
                  RESULT_VARIABLE status ERROR_VARIABLE message)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "glyphmill-cli ${ARGN} failed (${status}): ${message}")
  endif()
  set(name "${written}")
  execute_process(COMMAND rsvg-convert -w 800 -b white "${svg}" -o "${OUTPUT_DIR}/${name}.png"
                  RESULT_VARIABLE status ERROR_VARIABLE message)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert ${svg} failed (${status}): ${message}")
  endif()
  execute_process(COMMAND "${PICTURE_TOOL}" "${program}" "${OUTPUT_DIR}/${name}-gcode.png" 800
                  RESULT_VARIABLE status ERROR_VARIABLE message)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gcode-picture ${program} failed (${status}): ${message}")
  endif()
  file(STRINGS "${program}" first_line LIMIT_COUNT 1)
  message(STATUS "${name}: ${first_line}, picture ${OUTPUT_DIR}/${name}.png")
endfunction()

function(engrave name)
  engrave_as(${name} ${name} ${ARGN})
endfunction()

engrave(mixed-line --text "2024年 ABC abc 你好，世界！" --height 10)
engrave(welcome --text "欢迎光临\nWelcome!" --height 20 --line-spacing 6 --align center
        --feed 300 --depth 0.3)
engrave(poem --text "春眠不觉晓\n处处闻啼鸟\n孟浩然 689" --vertical --height 15 --line-spacing 5
        --feed 300)
# The vertical picture is narrow: draw it at its height instead of its width.
execute_process(COMMAND rsvg-convert -h 800 -b white "${OUTPUT_DIR}/poem.svg"
                        -o "${OUTPUT_DIR}/poem.png")

# Plates and seals from their layout files.
engrave(round-seal --layout "${EXAMPLES_DIR}/round-seal.json")
engrave(oval-seal --layout "${EXAMPLES_DIR}/oval-seal.json")
engrave_as(nameplate nameplate-0001 --layout "${EXAMPLES_DIR}/nameplate.json")
engrave(serial-grid --layout "${EXAMPLES_DIR}/serial-grid.json")
# Outline fonts from Debian's font packages: WenQuanYi Zen Hei (a Hei style), a plate of DejaVu
# Sans with the default single-line font for its Chinese characters, AR PL UKai (a Kai style).
get_filename_component(cli_folder "${CLI}" DIRECTORY)
engrave(made-in-china-zenhei --text "中国制造\nMade in China" --height 20 --align center
        --line-spacing 4 --feed 300 --depth 0.3
        --font /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc)
engrave(mixed-plate --text "Made in 中国\n精密机械 No. 2024" --height 15 --align center
        --line-spacing 4 --feed 300 --depth 0.3
        --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
        --fallback-font "${cli_folder}/gbcbig.shp")
engrave(kai-outline --text "篆刻印章" --height 20 --feed 300 --depth 0.3
        --font /usr/share/fonts/truetype/arphic/ukai.ttc)
