#!/usr/bin/env bash
# Every writer in every dialect, with and without line numbers, over a table of jobs of both tools:
# gcode-check finds nothing in any program. Then its exit status: 1 for a program with findings,
# 2 for a file it cannot read or a wrong command line.
# Usage: writers_test.sh GCODE_CHECK PULVANE_CLI GLYPHMILL_CLI WORK_FOLDER
set -euo pipefail
check=$1 pulvane=$2 glyphmill=$3 work=$4
rm -rf "$work"
mkdir -p "$work"

pulvane_jobs=(
  ""
  "--finish --cutter 2"
  "--groove HTD-8M --teeth 30 --bore 40 --width 1.5 --layer-depth 0.4"
  "--groove HTD-3M --teeth 40 --no-bore --layer-depth 13 --cutter 1"
  "--groove HTD-20M --teeth 12 --finish --width 3 --layer-depth 1"
)
glyphmill_jobs=(
  "中"
  "--text 中国制造"
  "--text 2024年_ABC_abc_你好，世界！ --height 10"
  "--text 欢迎光临 --height 20 --line-spacing 6 --align center --feed 300 --depth 0.3"
  "--text 春眠不觉晓 --vertical --height 15 --line-spacing 5 --x 10 --y 80"
)
failed=0
program=$work/program.nc
for dialect in classic grbl linuxcnc mach3 fanuc; do
  numbering=("")
  [ "$dialect" = classic ] || numbering+=("--line-numbers off")
  for numbers in "${numbering[@]}"; do
    for job in "${pulvane_jobs[@]}"; do
      rm -f "$program" # a writer that fails leaves no program to check: gcode-check says so
      # shellcheck disable=SC2086 # the options are words
      "$pulvane" $job --dialect "$dialect" $numbers -o "$program" 2>/dev/null
      if ! "$check" --dialect "$dialect" "$program"; then
        echo "FOUND in pulvane-cli $job --dialect $dialect $numbers" >&2
        failed=1
      fi
    done
    for job in "${glyphmill_jobs[@]}"; do
      # The text's blanks are written as _ above so that the job splits into words.
      # shellcheck disable=SC2086
      set -- $job
      rm -f "$program"
      # shellcheck disable=SC2086 # the numbering option is words too
      "$glyphmill" "${@//_/ }" --dialect "$dialect" $numbers -o "$program" 2>/dev/null
      if ! "$check" --dialect "$dialect" "$program"; then
        echo "FOUND in glyphmill-cli $job --dialect $dialect $numbers" >&2
        failed=1
      fi
    done
  done
done

expect_status() {
  local wanted=$1
  shift
  local status=0
  "$@" >/dev/null 2>&1 || status=$?
  if [ "$status" != "$wanted" ]; then
    echo "status $status, not $wanted: $*" >&2
    failed=1
  fi
}
printf 'G0 X0 Y0\r\nG1 X5 F100\r\nM30\r\n' >"$work/clean.nc"
printf 'G0 X0 Y0\r\nG1 X5\r\nM30\r\n' >"$work/no-feed.nc"
expect_status 0 "$check" --dialect grbl "$work/clean.nc"
expect_status 1 "$check" --dialect grbl "$work/no-feed.nc"
expect_status 1 "$check" --dialect grbl "$work/clean.nc" "$work/no-feed.nc"
expect_status 2 "$check" --dialect grbl "$work/clean.nc" "$work/missing.nc"
expect_status 2 "$check" --dialect grbl "$work"
expect_status 2 "$check" --dialect haas "$work/clean.nc"
expect_status 2 "$check" --dialect grbl
expect_status 0 "$check" --dialect grbl - <"$work/clean.nc"
# The finding names the file, the line and the rule.
found=$("$check" --dialect grbl "$work/no-feed.nc" || true)
if [ "$found" != "$work/no-feed.nc:2: G1 cutting move before any feed" ]; then
  echo "unexpected finding: $found" >&2
  failed=1
fi
exit $failed
