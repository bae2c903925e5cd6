#!/usr/bin/env bash
# The same characters and font give byte-identical G-code from the native glyphmill-cli, from
# glyphmill-cli.exe and from glyphmill.exe (through its window), all three under this machine; lines
# of text in millimetres give the same G-code and SVG pictures from both command-line tools, and
# gcode-picture.exe draws what the native gcode-picture draws.
#   same_gcode.sh NATIVE_CLI WINE_RUN BIN_DIR WORK_DIR STEPS FONT
set -euo pipefail
native_cli=$1 wine_run=$2 bin=$3 work=$4 steps=$5 font=$6
characters=(中 国 永 龍 爨)

if [ ! -x "$native_cli" ]; then
  echo "no native glyphmill-cli at $native_cli (build the native preset first)" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"

"$wine_run" "$bin/winauto.exe" -D "bin=Z:$bin" -D "work=Z:$work" -D "font=Z:$font" "Z:$steps"

status=0
for i in "${!characters[@]}"; do
  n=$((i + 1))
  character=${characters[$i]}
  "$native_cli" --font "$font" "$character" -o "$work/native-$n.nc" 2>/dev/null
  "$wine_run" "$bin/glyphmill-cli.exe" --font "Z:$font" "$character" -o "Z:$work/cli-$n.nc" \
    2>/dev/null
  for other in cli window; do
    if ! cmp "$work/native-$n.nc" "$work/$other-$n.nc"; then
      echo "$character: native glyphmill-cli and $other differ" >&2
      status=1
    fi
  done
  if [ ! -s "$work/native-$n.nc" ]; then
    echo "$character: no G-code written" >&2
    status=1
  fi
done

# Lines of text in millimetres: one line, centred lines of mixed text with their SVG pictures,
# vertical columns placed by their corner, a line in GRBL's dialect.
jobs=(
  '--text|中国 制造|--height|20|--spacing|0.5|--feed|300|--depth|0.3|--safe|2'
  $'--text|2024年 ABC abc\n你好，世界！|--height|12.5|--align|center|--line-spacing|3|--feed|300'
  $'--text|春眠不觉晓\n孟浩然 689|--vertical|--height|15|--x|-40|--y|80|--align|right|--feed|1200'
  '--text|中国|--height|10|--dialect|grbl'
)
for n in "${!jobs[@]}"; do
  IFS='|' read -r -d '' -a job < <(printf '%s\0' "${jobs[$n]}")
  "$native_cli" --font "$font" "${job[@]}" --svg "$work/native-text-$n.svg" \
    -o "$work/native-text-$n.nc" 2>/dev/null
  "$wine_run" "$bin/glyphmill-cli.exe" --font "Z:$font" "${job[@]}" --svg "Z:$work/cli-text-$n.svg" \
    -o "Z:$work/cli-text-$n.nc" 2>/dev/null
  for kind in nc svg; do
    if [ ! -s "$work/native-text-$n.$kind" ] ||
      ! cmp "$work/native-text-$n.$kind" "$work/cli-text-$n.$kind"; then
      echo "text ${job[1]}: native glyphmill-cli and cli differ ($kind)" >&2
      status=1
    fi
  done
done
# gcode-picture.exe, which ships for Windows users, draws the same picture as the native tool.
native_picture=$(dirname "$native_cli")/gcode-picture
"$native_picture" "$work/native-text-1.nc" "$work/native-text-1.png"
"$wine_run" "$bin/gcode-picture.exe" "Z:$work/native-text-1.nc" "Z:$work/cli-text-1.png" 2>/dev/null
if [ ! -s "$work/native-text-1.png" ] || ! cmp "$work/native-text-1.png" "$work/cli-text-1.png"; then
  echo "gcode-picture and gcode-picture.exe draw different pictures" >&2
  status=1
fi
exit $status
