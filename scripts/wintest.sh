#!/usr/bin/env bash
# Runs Win32 tests under Wine in Xvfb: all of them, or those a GoogleTest
# filter selects.  Builds win_tests.exe first.
#   scripts/wintest.sh 'Slider.*'
#   scripts/wintest.sh 'DayTooltips.TextAndTitleOfADay:*Subclass*'
# Further arguments go to win_tests.exe (e.g. --gtest_repeat=3).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"

FILTER="${1:-*}"
[ $# -gt 0 ] && shift
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target win_tests
ensure_wineprefix
export WINE FILTER
cd "$ROOT/build/win64"
TESTS="$ROOT/build/win64/win_tests.exe"
export TESTS
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wineserver -p
  "$WINE" wineboot >/dev/null 2>&1
  "$WINE" "$TESTS" --gtest_filter="$FILTER" "$@"
  rc=$?
  wineserver -k
  exit $rc' wintest "$@"
