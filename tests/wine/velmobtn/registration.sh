#!/usr/bin/env bash
# regsvr32 registers VelmoBtn.ocx per machine and per user and unregisters it again; after each
# step the registry holds exactly the library's entries, or none of them.
#   registration.sh WINE_RUN BIN_DIR
set -euo pipefail
wine_run=$1
bin=$2
ocx="Z:$bin/VelmoBtn.ocx"
check() {
  "$wine_run" "$bin/velmobtn_registry_check.exe" "$@" "$ocx"
}
# A failed earlier run may have left entries behind.
"$wine_run" regsvr32 /s /u "$ocx" || true
"$wine_run" regsvr32 /s /u /n /i:user "$ocx" || true

check machine absent
"$wine_run" regsvr32 /s "$ocx"
check machine present
"$wine_run" regsvr32 /s /u "$ocx"
check machine absent

"$wine_run" regsvr32 /s /n /i:user "$ocx"
check user present
"$wine_run" regsvr32 /s /u /n /i:user "$ocx"
check user absent
echo "registration: all checks passed"
