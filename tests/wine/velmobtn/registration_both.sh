#!/usr/bin/env bash
# Both bitnesses of VelmoBtn.ocx registered side by side in a 64-bit prefix of the test's own, as
# on 64-bit Windows, where they share the type library's key and the programmatic identifiers:
# unregistering one leaves the other working, and the last unregistration leaves no key of ours
# in either registry view. Per machine (with scripts creating the control) and per user.
#   registration_both.sh WINE_SESSION STATE_DIR X86_OCX X64_OCX CSCRIPT32 CSCRIPT64
# The 64-bit control comes from the win64 build tree; without it the test is skipped (77).
set -euo pipefail
wine_session=$1
state=$2
x86=$3
x64=$4
cscript32=$5
cscript64=$6
if [ ! -f "$x64" ]; then
  echo "registration-both: $x64 is missing (build the win64 tree first); skipped"
  exit 77
fi
mkdir -p "$state"
echo win64 >"$state/arch"
"$wine_session" prepare "$state"
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'timeout 60 wineserver -w || wineserver -k' EXIT

library='{090D7A72-3785-438B-AE53-C3EE7ED54741}'
keys=('CLSID\{19868A01-A177-4E78-A9C8-65AE2DCBCDDE}' 'CLSID\{1FBC3BDC-8EF7-4243-A226-10EA86262760}'
  'Interface\{DAFC1C5C-52CA-4169-B2F3-C96EDF5B0389}' 'Interface\{C9E0BFDB-1A25-45E0-BF98-565A77B2E115}'
  'Interface\{C8F1CA9B-A0A7-4386-AE7E-D9ADE9CD48FB}'
  'Interface\{35643B75-C435-4C91-B560-31851C3CBBF1}' "TypeLib\\$library"
  'VelmoBtn.VelmoButton' 'VelmoBtn.StandardAbout')
script=$(mktemp "$state/create-XXXXXX.vbs")
printf '%s\r\n' 'Set button = CreateObject("VelmoBtn.VelmoButton")' \
  'button.Caption = "both bitnesses"' 'WScript.Echo "created: " & button.Caption' >"$script"

failures=0
fail() {
  echo "not ok - $1"
  failures=$((failures + 1))
}
present() { wine reg query "$1" /reg:"$2" >/dev/null 2>&1; }
# The type library's platform entries, as "win32 win64".
platforms() {
  wine reg query "$1\\Software\\Classes\\TypeLib\\$library\\1.1\\0" /reg:64 2>/dev/null | tr -d '\r' |
    sed -n 's|.*\\0\\\(win[0-9]*\)$|\1|p' | sort | tr '\n' ' ' | sed 's/ $//'
}
nothing_left() {
  local root=$1 view key
  for view in 32 64; do
    for key in "${keys[@]}"; do
      if present "$root\\Software\\Classes\\$key" "$view"; then
        fail "$2: $root $key left in the $view-bit view"
      fi
    done
  done
}
creates() {
  local output
  output=$(wine "$1" //nologo "Z:$script" 2>&1 | tr -d '\r') || true
  if [ "$output" != "created: both bitnesses" ]; then
    fail "$2: the script could not create the control ($output)"
  fi
}

# Per machine, each bitness unregistered first in turn.
for first in x86 x64; do
  wine regsvr32 /s /u "Z:$x86" || true
  wine regsvr32 /s /u "Z:$x64" || true
  nothing_left HKLM "machine, before"
  wine regsvr32 /s "Z:$x86"
  wine regsvr32 /s "Z:$x64"
  [ "$(platforms HKLM)" = "win32 win64" ] || fail "machine: both entries ($(platforms HKLM))"
  if [ "$first" = x86 ]; then
    wine regsvr32 /s /u "Z:$x86"
    [ "$(platforms HKLM)" = win64 ] || fail "machine, x86 gone: entries $(platforms HKLM)"
    present 'HKLM\Software\Classes\CLSID\{19868A01-A177-4E78-A9C8-65AE2DCBCDDE}' 32 &&
      fail "machine, x86 gone: 32-bit class key left"
    creates "$cscript64" "machine, x86 gone"
    wine regsvr32 /s /u "Z:$x64"
  else
    wine regsvr32 /s /u "Z:$x64"
    [ "$(platforms HKLM)" = win32 ] || fail "machine, x64 gone: entries $(platforms HKLM)"
    present 'HKLM\Software\Classes\CLSID\{19868A01-A177-4E78-A9C8-65AE2DCBCDDE}' 64 &&
      fail "machine, x64 gone: 64-bit class key left"
    creates "$cscript32" "machine, x64 gone"
    wine regsvr32 /s /u "Z:$x86"
  fi
  nothing_left HKLM "machine, $first first, then the other"
done

# Per user (Wine's COM does not read the user's classes: the registry alone is checked).
wine regsvr32 /s /n /i:user "Z:$x86"
wine regsvr32 /s /n /i:user "Z:$x64"
[ "$(platforms HKCU)" = "win32 win64" ] || fail "user: both entries ($(platforms HKCU))"
wine regsvr32 /s /u /n /i:user "Z:$x86"
[ "$(platforms HKCU)" = win64 ] || fail "user, x86 gone: entries $(platforms HKCU)"
present 'HKCU\Software\Classes\VelmoBtn.VelmoButton\CLSID' 64 || fail "user, x86 gone: no ProgID"
present 'HKCU\Software\Classes\CLSID\{19868A01-A177-4E78-A9C8-65AE2DCBCDDE}\InprocServer32' 64 ||
  fail "user, x86 gone: no 64-bit class key"
wine regsvr32 /s /u /n /i:user "Z:$x64"
nothing_left HKCU "user, both gone"

if [ "$failures" -ne 0 ]; then
  echo "registration-both: $failures check(s) failed"
  exit 1
fi
echo "registration-both: all checks passed"
