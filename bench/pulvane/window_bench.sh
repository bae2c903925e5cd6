#!/usr/bin/env bash
# Times pulvane.exe under Wine through its windows, side by side in one run with what the same work
# costs without the window:
#   - a full default tool-path run at slider 6 and at slider 1, against pulvane-cli.exe computing
#     the same contours (the whole process, as a user would start it);
#   - "退 出" chosen while a pass draws at slider 1 (the program should be gone within a second);
#   - the output dialog writing the largest catalogue job (HTD-20M, 100 teeth, finishing), against
#     pulvane-cli.exe writing the same file (at most 2x: the status line and the message pump must
#     not dominate). The two files must be the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target pulvane pulvane-cli winauto >/dev/null
bin=$PWD/build/win64/bin
work=$PWD/build/win64/bench-pulvane
state=build/win64/wine-run
rm -rf "$work"
mkdir -p "$work"

scripts/wine-session start "$state"
trap 'rm -rf "$work"; scripts/wine-session stop "$state"' EXIT
. "$state/session.env"
export WINEPREFIX=$PWD/$state/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

now() { date +%s.%N; }
# Seconds a command takes, its output dropped.
time_of() {
  local start
  start=$(now)
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'
}

window=$(wine "$bin/winauto.exe" -D "bin=Z:$bin" -D "work=Z:${work//\//\\}" \
  "Z:$PWD/bench/pulvane/window-bench.steps" | tr -d '\r')
figure() { awk -v name="$1" '$1 == name { print $2 }' <<<"$window"; }

contours=$(time_of wine "$bin/pulvane-cli.exe" --contour finishing)
largest=$(time_of wine "$bin/pulvane-cli.exe" --groove HTD-20M --teeth 100 --finish \
  -o "Z:$work/cli-largest.nc")
if ! cmp -s "$work/cli-largest.nc" "$work/window-largest.nc"; then
  echo "window_bench: the window's largest job differs from pulvane-cli's" >&2
  exit 1
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'pulvane-cli.exe, default contours (whole process)  %8.3f s\n' "$contours"
printf 'window, default run at slider 6                   %8.3f s  (%sx)\n' \
  "$(figure default-run-slider-6)" "$(ratio "$(figure default-run-slider-6)" "$contours")"
printf 'window, default run at slider 1                   %8.3f s  (%sx)\n' \
  "$(figure default-run-slider-1)" "$(ratio "$(figure default-run-slider-1)" "$contours")"
printf 'window, "退 出" while a pass draws, program gone    %8.3f s  (at most 1 s)\n' \
  "$(figure exit-while-drawing)"
printf 'pulvane-cli.exe, largest job to file               %8.3f s  (%s bytes)\n' "$largest" \
  "$(stat -c %s "$work/cli-largest.nc")"
printf 'output dialog, largest job to file                %8.3f s  (%sx, at most 2x)\n' \
  "$(figure largest-output-dialog)" "$(ratio "$(figure largest-output-dialog)" "$largest")"
