#!/usr/bin/env bash
# cscript drives the registered control: registers it, runs a script, unregisters it.
#   script_client.sh WINE_RUN BIN_DIR CSCRIPT SCRIPT
# CSCRIPT is Wine's own cscript.exe of the control's bitness. Wine's cscript reports a script
# error only as a missing last line, so the script's closing line is required.
set -euo pipefail
wine_run=$1
bin=$2
cscript=$3
script=$4
ocx="Z:$bin/VelmoBtn.ocx"
"$wine_run" regsvr32 /s "$ocx"
status=0
output=$("$wine_run" "$cscript" //nologo "Z:$script") || status=$?
"$wine_run" regsvr32 /s /u "$ocx"
printf '%s\n' "$output"
if [ "$status" -ne 0 ] || ! grep -q ': 0 fault(s)' <<<"$output"; then
  echo "script client: failed" >&2
  exit 1
fi
