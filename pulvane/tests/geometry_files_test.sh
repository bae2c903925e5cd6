#!/usr/bin/env bash
# The DXF and STL of pulvane-cli read by programs that are not ours: ezdxf (Debian's
# python3-ezdxf) audits the DXF and compares its vertices with the contours, admesh checks the
# STL, for the default job, a finishing job, an HTD-8M job with a 40 mm bore, a body without
# bore and printed pulleys (flanges, hub, set screw) of every groove type. Pictures of the default job's DXF (as ezdxf read it) and STL, drawn by OpenSCAD, are saved
# in FOLDER.
# Usage: geometry_files_test.sh PULVANE_CLI FOLDER
set -euo pipefail
cli=$1 folder=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$folder"
mkdir -p "$folder"

# check NAME BORE_RADIUS BORE_TOOL_RADIUS|- WIDTH OPTIONS... [-- PARTS OPTIONS]
check() {
  local name=$1 bore=$2 bore_tool=$3 width=$4
  shift 4
  local job="$folder/$name"
  mkdir -p "$job"
  for kind in nominal finishing roughing; do
    "$cli" "$@" --contour "$kind" >"$job/$kind.txt" 2>/dev/null || rm "$job/$kind.txt"
  done
  "$cli" "$@" --dxf "$job/pulley.dxf" --stl "$job/pulley.stl"
  local tool=()
  [ "$bore_tool" != - ] && tool=("$bore_tool")
  /usr/bin/python3 "$here/check_dxf.py" "$job/pulley.dxf" "$job" "$bore" "${tool[@]}" \
    --scad "$job/dxf.scad"
  local hole=$bore
  [ "$bore_tool" = - ] && hole=0
  /usr/bin/python3 "$here/check_stl.py" "$job/pulley.stl" "$job/nominal.txt" "$width" "$hole"
}

check default 3.175 1.675 12
check finishing 3.175 2.175 12 --finish --cutter 2
check htd-8m 20 19 1.5 --groove HTD-8M --teeth 40 --cutter 2.0 --bore 40 --width 1.5 --finish
check no-bore 3.175 - 12 --no-bore

# Printed pulleys of every groove type with 20 teeth: flanges 6 mm wider than the outside
# diameter, 1.5 mm thick, a hub of 12 mm, 8 mm high, with a 3 mm set screw; and one with a single
# flange and the hub above the teeth. The DXF gains the flange circle on FLANGE.
# printed NAME GROOVE CUTTER FLANGE_SIDES
printed() {
  local name=$1 groove=$2 cutter=$3 sides=$4
  local job="$folder/printed-$name"
  mkdir -p "$job"
  local base=(--groove "$groove" --teeth 20 --cutter "$cutter")
  "$cli" "${base[@]}" --contour nominal >"$job/nominal.txt"
  "$cli" "${base[@]}" --contour finishing >"$job/finishing.txt"
  local flange tool
  flange=$(awk '{ r = sqrt($1 * $1 + $2 * $2); if (r > m) m = r } END { printf "%.1f", 2 * m + 6 }' \
    "$job/nominal.txt")
  tool=$(awk -v c="$cutter" 'BEGIN { print 3.175 - c / 2 }')
  "$cli" "${base[@]}" --flange-diameter "$flange" --flange-height 1.5 --flange-sides "$sides" \
    --hub-diameter 12 --hub-height 8 --set-screw 3 --dxf "$job/pulley.dxf" --stl "$job/pulley.stl"
  /usr/bin/python3 "$here/check_dxf.py" "$job/pulley.dxf" "$job" 3.175 "$tool" \
    --flange "$(awk -v d="$flange" 'BEGIN { print d / 2 }')"
  /usr/bin/python3 "$here/check_stl.py" "$job/pulley.stl" "$job/nominal.txt" 12 3.175 \
    "$flange" 1.5 "$sides" 12 8 3
}
printed htd-3m HTD-3M 1.8 2
printed htd-5m HTD-5M 3 2
printed htd-8m HTD-8M 3 2
printed htd-14m HTD-14M 3 2
printed htd-20m HTD-20M 3 2
printed mxl MXL 0.5 2
printed xl XL 0.8 2
printed l L 2 2
printed h H 3 2
printed one-flange HTD-5M 3 1

# The pictures: OpenSCAD on a virtual display of its own; the printed pulley from below, its
# set screw towards the viewer.
render() {
  xvfb-run -a -s "-screen 0 1024x768x24" openscad --export-format png -o "$2" \
    --imgsize=800,600 --colorscheme=Tomorrow "${@:3}" "$1" >/dev/null 2>&1
  [ -s "$2" ] || { echo "OpenSCAD drew no $2" >&2; exit 1; }
}
echo 'import("default/pulley.stl");' >"$folder/stl.scad"
render "$folder/stl.scad" "$folder/pulley-stl.png" --camera=0,0,0,55,0,25,90 --viewall --autocenter
echo 'import("printed-htd-5m/pulley.stl");' >"$folder/printed.scad"
render "$folder/printed.scad" "$folder/pulley-printed.png" --camera=0,0,0,115,0,70,110 --viewall \
  --autocenter
cp "$folder/finishing/dxf.scad" "$folder/dxf.scad"
render "$folder/dxf.scad" "$folder/pulley-dxf.png" --camera=0,0,0,0,0,0,60 --viewall --autocenter \
  --projection=ortho
echo "pictures in $folder"
