#!/usr/bin/env bash
# Runs every job of a pins file through pulvane-cli and compares the file it writes with the
# pinned SHA-256: the G-code file (-o), or the drawing or body when the options start with --svg,
# --dxf or --stl. Usage: pinned_jobs_test.sh PULVANE_CLI PINS WORK_FOLDER
set -euo pipefail
cli=$1 pins=$2 work=$3
mkdir -p "$work"
failed=0
while read -r hash options; do
  case $hash in '#'* | '') continue ;; esac
  output=-o
  case $options in --svg* | --dxf* | --stl*)
    output=${options%% *}
    options=${options#"$output"}
    ;;
  esac
  rm -f "$work/job.nc"
  # shellcheck disable=SC2086 # the options are words
  "$cli" $options "$output" "$work/job.nc" 2>/dev/null || true
  actual=$(sha256sum <"$work/job.nc" 2>/dev/null | cut -c1-64 || echo "(no file)")
  if [ "$actual" = "$hash" ]; then
    echo "same bytes: $options"
  else
    echo "CHANGED: $options (sha256 $actual, pinned $hash)"
    failed=1
  fi
done <"$pins"
rm -f "$work/job.nc"
exit $failed
