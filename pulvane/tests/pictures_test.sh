#!/usr/bin/env bash
# Pictures of the default pulley job for people to look at, saved in FOLDER: the program from
# above (pulley-top.png) and with the view from the side (pulley-side.png) by gcode-picture, and
# the profile SVG (pulley.svg) rendered by an SVG reader that is not ours (pulley-svg.png), and
# each groove type's profile with its cutter path (groove-NAME.png).
# Usage: pictures_test.sh PULVANE_CLI GCODE_PICTURE FOLDER
set -euo pipefail
cli=$1 picture=$2 folder=$3
mkdir -p "$folder"
"$cli" -o "$folder/pulley.nc" --svg "$folder/pulley.svg" 2>/dev/null
"$picture" "$folder/pulley.nc" "$folder/pulley-top.png"
"$picture" --side "$folder/pulley.nc" "$folder/pulley-side.png"
rsvg-convert --width 800 --background-color white "$folder/pulley.svg" -o "$folder/pulley-svg.png"
rm "$folder/pulley.nc"

# PNG sizes: the view from above is square, the side view adds half its height below it, and the
# SVG keeps the proportions of its millimetre size when drawn 800 pixels wide.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
check_size() {
  local actual
  actual=$(png_size "$1")
  if [ "$actual" != "$2" ]; then
    echo "$1: $actual, expected $2" >&2
    exit 1
  fi
}
check_size "$folder/pulley-top.png" 512x512
check_size "$folder/pulley-side.png" 512x768
svg_height=$(sed -n 's/.* width="\([0-9.]*\)mm" height="\([0-9.]*\)mm".*/\1 \2/p' "$folder/pulley.svg" |
  awk '{ printf "%d", 800 * $2 / $1 + 0.999 }')
check_size "$folder/pulley-svg.png" "800x$svg_height"
# Each groove type's profile with 12 teeth, the path of a cutter that fits its groove and a bore
# that fits the pulley, drawn 400 pixels wide: groove-NAME.png.
while read -r groove cutter bore; do
  "$cli" --groove "$groove" --teeth 12 --cutter "$cutter" --bore "$bore" \
    --svg "$folder/groove-$groove.svg" 2>/dev/null
  rsvg-convert --width 400 --background-color white "$folder/groove-$groove.svg" \
    -o "$folder/groove-$groove.png"
  check_size "$folder/groove-$groove.png" 400x400
done <<'GROOVES'
HTD-3M 1.8 5
HTD-5M 3 6.35
HTD-8M 3 8
HTD-14M 6 12
HTD-20M 8 20
MXL 0.5 3
XL 0.8 6
L 2 12
H 3 15
GROOVES
echo "pictures in $folder"
