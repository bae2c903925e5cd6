#!/usr/bin/env bash
# Runs the pulvane window at 144 dots per inch, in a Wine prefix of its own (made once under
# STATE_DIR) whose screen setting says 144 and whose virtual desktop is large enough, on the test
# run's display. The steps save screenshots to look at.
#   pulvane_high_dpi.sh SESSION_STATE_DIR STATE_DIR BIN_DIR SHOTS_DIR STEPS
set -euo pipefail
session=$1 state=$2 bin=$3 shots=$4 steps=$5
here=$(cd "$(dirname "$0")" && pwd)

"$here/../../scripts/wine-session" prepare "$state"
export WINEPREFIX=$state/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
if [ ! -f "$state/high-dpi.ready" ]; then
  DISPLAY= wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
  DISPLAY= wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1900x1180 /f \
    >/dev/null
  timeout 60 wineserver -w || wineserver -k
  touch "$state/high-dpi.ready"
fi
. "$session/session.env"
status=0
wine "$bin/winauto.exe" -D "bin=Z:$bin" -D "shots=Z:$shots" "Z:$steps" || status=$?
if ! timeout 30 wineserver -w; then
  wineserver -k || true
fi
exit $status
