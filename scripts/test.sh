#!/usr/bin/env bash
# Builds everything and runs every test: the native engine tests (also under
# AddressSanitizer/UndefinedBehaviorSanitizer), the year-table checks, and the
# Win32 tests under Wine in Xvfb.  The 32-bit program is built (it cannot run here);
# both release archives and both installers are packed (the installers' test
# installs the 64-bit one under Wine and reads the 32-bit one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"

"$ROOT/scripts/setup-tests.sh"

echo "== native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native --output-on-failure -E '^almanac_oracle$'

echo "== sanitizer build and engine tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target engine_tests
ctest --preset sanitize --output-on-failure -R '^engine'

echo "== 32-bit Windows build"
cmake --preset win32 >/dev/null
cmake --build --preset win32
cmake --build --preset win32 --target package
cmake --build --preset win32 --target msi

echo "== 64-bit Windows build and tests under Wine"
cmake --preset win64 >/dev/null
cmake --build --preset win64
cmake --build --preset win64 --target package
cmake --build --preset win64 --target msi
ensure_wineprefix
# The almanac's check against the lunar-calendar libraries takes a few
# minutes of one core; it runs beside the Wine tests, which mostly wait.
echo "== the almanac against two lunar-calendar libraries, beside the Wine tests"
ORACLE_LOG="$ROOT/build/native/almanac-oracle.log"
ctest --preset native --output-on-failure -R '^almanac_oracle$' > "$ORACLE_LOG" 2>&1 &
ORACLE=$!
wine_rc=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wineserver -p
  '"$WINE"' wineboot >/dev/null 2>&1
  ctest --preset win64 --output-on-failure
  rc=$?
  wineserver -k
  exit $rc' || wine_rc=$?
oracle_rc=0
wait "$ORACLE" || oracle_rc=$?
cat "$ORACLE_LOG"
if [ "$wine_rc" -ne 0 ] || [ "$oracle_rc" -ne 0 ]; then
  echo "== tests failed (Wine tests: exit $wine_rc, almanac check: exit $oracle_rc)"
  exit 1
fi
echo "== all tests passed"
