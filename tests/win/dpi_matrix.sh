#!/usr/bin/env bash
# Runs the display-scale tests (DpiMatrix*: the window and the dialogs of the
# user's dates) and the dialogs' screen texts (ScreenTextDialogs.*,
# ScreenTextUserDates*) at 120, 144 and 192 DPI.
# Wine reads the display's DPI (LogPixels) when a program starts, so it is set
# in the prefix before each run and put back to 96 at the end, whatever
# happens.  The screenshots of every DPI (96 included, written by the main
# test run) are converted from BMP to PNG.
# Usage: dpi_matrix.sh WIN_TESTS_EXE ARTIFACTS_DIR
set -uo pipefail
EXE=$1 ART=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
# Western Windows' code page, with the Tahoma font link (an earlier run under
# another code page resets it).
export LANG=C.UTF-8
link_tahoma

set_dpi() {
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96' EXIT

rc=0
for dpi in 120 144 192; do
  echo "== $dpi DPI"
  if ! set_dpi "$dpi"; then
    echo "cannot set the prefix's DPI"
    exit 1
  fi
  OSKADEL_TEST_DPI=$dpi "$WINE" "$EXE" --gtest_filter='DpiMatrix*:ScreenTextDialogs.*:ScreenTextUserDates*:ScreenText.Tooltip*:ScreenText.FestivalAndTermLines*' || rc=1
done
for f in "$ART"/dpi*.bmp; do
  [ -f "$f" ] && convert "$f" "${f%.bmp}.png" && rm -f "$f"
done
exit $rc
