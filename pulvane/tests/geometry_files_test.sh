#!/usr/bin/env bash
# The DXF and STL of pulvane-cli read by programs that are not ours: ezdxf (Debian's
# python3-ezdxf) audits the DXF and compares its vertices with the contours, admesh checks the
# STL, for the default job, a finishing job, an HTD-8M job with a 40 mm bore and a body without
# bore. Pictures of the default job's DXF (as ezdxf read it) and STL, drawn by OpenSCAD, are saved
# in FOLDER.
# Usage: geometry_files_test.sh PULVANE_CLI FOLDER
set -euo pipefail
cli=$1 folder=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$folder"
mkdir -p "$folder"

# check NAME BORE_RADIUS BORE_TOOL_RADIUS|- WIDTH OPTIONS...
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

# The pictures: OpenSCAD on a virtual display of its own.
render() {
  xvfb-run -a -s "-screen 0 1024x768x24" openscad --export-format png -o "$2" \
    --imgsize=800,600 --colorscheme=Tomorrow "${@:3}" "$1" >/dev/null 2>&1
  [ -s "$2" ] || { echo "OpenSCAD drew no $2" >&2; exit 1; }
}
echo 'import("default/pulley.stl");' >"$folder/stl.scad"
render "$folder/stl.scad" "$folder/pulley-stl.png" --camera=0,0,0,55,0,25,90 --viewall --autocenter
cp "$folder/finishing/dxf.scad" "$folder/dxf.scad"
render "$folder/dxf.scad" "$folder/pulley-dxf.png" --camera=0,0,0,0,0,0,60 --viewall --autocenter \
  --projection=ortho
echo "pictures in $folder"
