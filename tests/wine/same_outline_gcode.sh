#!/usr/bin/env bash
# Outline fonts give byte-identical G-code (and pictures) from the native glyphmill-cli, where
# FreeType reads them, and from glyphmill-cli.exe, where GDI does: a TrueType font, a collection
# with Chinese (two of its faces), a Chinese TrueType collection, installed families by their
# English and Chinese names, and an outline font beside the default SHP font. A font with CFF
# outlines, which Wine's GDI gives only approximately, is refused there with a message.
#   same_outline_gcode.sh NATIVE_CLI WINE_RUN BIN_DIR WORK_DIR
set -euo pipefail
native_cli=$1 wine_run=$2 bin=$3 work=$4
fonts=/usr/share/fonts/truetype
dejavu=$fonts/dejavu/DejaVuSans.ttf
zenhei=$fonts/wqy/wqy-zenhei.ttc
ukai=$fonts/arphic/ukai.ttc
cff=$fonts/inconsolata/Inconsolata.otf
shp=$bin/gbcbig.shp

if [ ! -x "$native_cli" ]; then
  echo "no native glyphmill-cli at $native_cli (build the native preset first)" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"

# Each job: its arguments separated by '|'; @FONT@ stands for a path, given as Z:path to Windows.
jobs=(
  "--text|Made in China 2024 & Ag|--font|@$dejavu|--height|10|--feed|300"
  "--text|中国制造 Made in China|--font|@$zenhei|--height|20|--align|center"
  "--text|永和九年|--font|@$zenhei|--font-index|1|--height|15|--vertical"
  "--text|篆刻印章|--font|@$ukai|--height|12|--tolerance|0.01"
  "--text|Made in 中国|--font-name|DejaVu Sans|--fallback-font|@$shp|--height|10"
  "--text|中国制造 Made in China|--fallback-font|@$dejavu|--height|10"
  "--text|文泉驿|--font-name|文泉驿正黑|--height|10"
)
status=0
for n in "${!jobs[@]}"; do
  IFS='|' read -r -d '' -a job < <(printf '%s\0' "${jobs[$n]}")
  native=() windows=()
  for argument in "${job[@]}"; do
    if [ "${argument:0:1}" = @ ]; then
      native+=("${argument:1}")
      windows+=("Z:${argument:1}")
    else
      native+=("$argument")
      windows+=("$argument")
    fi
  done
  "$native_cli" "${native[@]}" --svg "$work/native-$n.svg" -o "$work/native-$n.nc" 2>/dev/null
  # A Chinese Windows: family names in Chinese are known by them.
  WINE_RUN_LOCALE=zh_CN.UTF-8 "$wine_run" "$bin/glyphmill-cli.exe" "${windows[@]}" \
    --svg "Z:$work/cli-$n.svg" -o "Z:$work/cli-$n.nc" 2>/dev/null
  for kind in nc svg; do
    if [ ! -s "$work/native-$n.$kind" ] || ! cmp "$work/native-$n.$kind" "$work/cli-$n.$kind"; then
      echo "${job[*]}: native glyphmill-cli and glyphmill-cli.exe differ ($kind)" >&2
      status=1
    fi
  done
done

"$native_cli" --text 'CFF' --font "$cff" -o "$work/native-cff.nc" 2>/dev/null
if [ ! -s "$work/native-cff.nc" ]; then
  echo "the native glyphmill-cli wrote nothing for a CFF font" >&2
  status=1
fi
cff_status=0
"$wine_run" "$bin/glyphmill-cli.exe" --text 'CFF' --font "Z:$cff" -o "Z:$work/cli-cff.nc" \
  2>"$work/cli-cff.err" || cff_status=$?
if [ "$cff_status" != 1 ] || [ -e "$work/cli-cff.nc" ] ||
  ! grep -q "无法读取字库文件：Z:$cff（Wine的GDI只给出CFF轮廓的近似" "$work/cli-cff.err"; then
  echo "glyphmill-cli.exe under Wine did not refuse the CFF font: status $cff_status," \
    "$(cat "$work/cli-cff.err")" >&2
  status=1
fi
exit $status
