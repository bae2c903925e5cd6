#!/usr/bin/env bash
# The same pulley jobs give byte-identical G-code, DXF and STL from the native pulvane-cli and from
# pulvane.exe through its window under Wine; so does each dialect chosen by the save dialog's file
# type, the file named with the type's extension.
#   same_pulley_gcode.sh NATIVE_CLI WINE_RUN BIN_DIR WORK_DIR STEPS
set -euo pipefail
native_cli=$1 wine_run=$2 bin=$3 work=$4 steps=$5

if [ ! -x "$native_cli" ]; then
  echo "no native pulvane-cli at $native_cli (build the native preset first)" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"

"$wine_run" "$bin/winauto.exe" -D "bin=Z:$bin" -D "work=Z:${work//\//\\}" "Z:$steps"

declare -A jobs=(
  [default-bore]=""
  [default-nobore]="--no-bore"
  [finish-bore]="--cutter 2.0 --finish"
  [finish-nobore]="--cutter 2.0 --finish --no-bore"
  [xl8-bore]="--groove XL --teeth 8 --cutter 0.8"
)
status=0
for job in "${!jobs[@]}"; do
  # shellcheck disable=SC2086 # the options are words
  "$native_cli" ${jobs[$job]} -o "$work/native-$job.nc" 2>/dev/null
  if [ ! -s "$work/native-$job.nc" ]; then
    echo "$job: pulvane-cli wrote nothing" >&2
    status=1
  elif ! cmp "$work/native-$job.nc" "$work/window-$job.nc"; then
    echo "$job: pulvane-cli and the window differ" >&2
    status=1
  fi
done
# The drawings and the bodies the window wrote, against pulvane-cli's.
for job in default-bore xl8-bore; do
  for kind in dxf stl; do
    # shellcheck disable=SC2086 # the options are words
    "$native_cli" ${jobs[$job]} "--$kind" "$work/native-$job.$kind" 2>/dev/null
    if ! cmp "$work/native-$job.$kind" "$work/window-$job.$kind"; then
      echo "$job.$kind: pulvane-cli and the window differ" >&2
      status=1
    fi
  done
done
# Named as the window named them: the Fanuc program carries its file's name.
mkdir -p "$work/native"
declare -A dialects=([grbl]=nc [linuxcnc]=ngc [mach3]=tap [fanuc]=nc)
for dialect in "${!dialects[@]}"; do
  name=window-$dialect.${dialects[$dialect]}
  "$native_cli" --dialect "$dialect" -o "$work/native/$name" 2>/dev/null
  if [ ! -f "$work/$name" ]; then
    echo "$dialect: the window wrote no $name" >&2
    status=1
  elif ! cmp "$work/native/$name" "$work/$name"; then
    echo "$dialect: pulvane-cli and the window differ" >&2
    status=1
  fi
done
exit $status
