#!/usr/bin/env bash
# Runs every job of pinned-jobs.txt through pulvane-cli and compares the file it writes with the
# pinned SHA-256. Usage: pinned_jobs_test.sh PULVANE_CLI PINNED_JOBS WORK_FOLDER
set -euo pipefail
cli=$1 pins=$2 work=$3
mkdir -p "$work"
failed=0
while read -r hash options; do
  case $hash in '#'* | '') continue ;; esac
  # shellcheck disable=SC2086 # the options are words
  "$cli" $options -o "$work/job.nc" 2>/dev/null
  actual=$(sha256sum <"$work/job.nc" | cut -c1-64)
  if [ "$actual" = "$hash" ]; then
    echo "same bytes: $options"
  else
    echo "CHANGED: $options (sha256 $actual, pinned $hash)"
    failed=1
  fi
done <"$pins"
rm -f "$work/job.nc"
exit $failed
