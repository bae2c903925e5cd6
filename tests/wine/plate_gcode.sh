#!/usr/bin/env bash
# The plate window's program is byte for byte what glyphmill-cli --layout writes of the layout file
# the window saved: the native command and glyphmill-cli.exe alike.
#   plate_gcode.sh NATIVE_CLI WINE_RUN BIN_DIR WORK_DIR STEPS FONT SHOTS
set -euo pipefail
native_cli=$1 wine_run=$2 bin=$3 work=$4 steps=$5 font=$6 shots=$7
rm -rf "$work"
mkdir -p "$work" "$shots"
windows() { printf 'Z:%s' "${1//\//\\}"; }

"$wine_run" "$bin/winauto.exe" -D "bin=$(windows "$bin")" -D "work=$(windows "$work")" \
  -D "font=$(windows "$font")" -D "shots=$(windows "$shots")" "Z:$steps"

status=0
grep -q '北京星光有限公司' "$work/seal.json" || { echo "the edited name is not saved" >&2; status=1; }
"$native_cli" --font "$font" --layout "$work/seal.json" -o "$work/native.nc" 2>/dev/null
"$wine_run" "$bin/glyphmill-cli.exe" --font "Z:$font" --layout "Z:$work/seal.json" \
  -o "Z:$work/cli.nc" 2>/dev/null
for other in native cli; do
  if [ ! -s "$work/$other.nc" ] || ! cmp "$work/seal.nc" "$work/$other.nc"; then
    echo "the window's program and $other glyphmill-cli --layout differ" >&2
    status=1
  fi
done
exit $status
