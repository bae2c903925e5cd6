#!/usr/bin/env bash
# The same characters and font give byte-identical G-code from the native glyphmill-cli, from
# glyphmill-cli.exe and from glyphmill.exe (through its window), all three under this machine; a line
# of text in millimetres gives the same G-code from both command-line tools.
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

line=(--text "中国 制造" --height 20 --spacing 0.5 --feed 300 --depth 0.3 --safe 2)
"$native_cli" --font "$font" "${line[@]}" -o "$work/native-line.nc" 2>/dev/null
"$wine_run" "$bin/glyphmill-cli.exe" --font "Z:$font" "${line[@]}" -o "Z:$work/cli-line.nc" \
  2>/dev/null
if [ ! -s "$work/native-line.nc" ] || ! cmp "$work/native-line.nc" "$work/cli-line.nc"; then
  echo "the line of text: native glyphmill-cli and cli differ" >&2
  status=1
fi
exit $status
