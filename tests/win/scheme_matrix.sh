#!/usr/bin/env bash
# Runs the colour-scheme tests (ColorSchemes.*) under the classic Windows
# scheme, Windows 10's default colours and a high-contrast black scheme
# (their run under Wine's default scheme is part of win_tests).  Wine reads
# the system colours (HKCU\Control Panel\Colors) when its server starts, so
# each scheme is imported into the prefix and the server started again; the
# prefix's own colours are put back at the end, whatever happens.  The
# screenshots are converted from BMP to PNG.
# Usage: scheme_matrix.sh WIN_TESTS_EXE ARTIFACTS_DIR
set -uo pipefail
EXE=$1 ART=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
export LANG=C.UTF-8
link_tahoma

KEY='HKEY_CURRENT_USER\Control Panel\Colors'
WORK=$(mktemp -d)
winpath() { echo "Z:${1//\//\\}"; }

# name: registry value name, then R G B, for the three schemes.
#                       classic        win10          hc-black
SCHEMES=$(cat <<'TABLE'
Scrollbar               192,192,192    200,200,200    0,0,0
Background              0,128,128      0,0,0          0,0,0
ActiveTitle             0,0,128        153,180,209    0,0,0
InactiveTitle           128,128,128    191,205,219    0,0,0
Menu                    192,192,192    240,240,240    0,0,0
Window                  255,255,255    255,255,255    0,0,0
WindowFrame             0,0,0          100,100,100    255,255,255
MenuText                0,0,0          0,0,0          255,255,255
WindowText              0,0,0          0,0,0          255,255,255
TitleText               255,255,255    0,0,0          255,255,255
ActiveBorder            192,192,192    180,180,180    0,0,0
InactiveBorder          192,192,192    244,247,252    0,0,0
AppWorkspace            128,128,128    171,171,171    0,0,0
Hilight                 0,0,128        0,120,215      26,235,255
HilightText             255,255,255    255,255,255    0,0,0
ButtonFace              192,192,192    240,240,240    0,0,0
ButtonShadow            128,128,128    160,160,160    255,255,255
GrayText                128,128,128    109,109,109    63,242,63
ButtonText              0,0,0          0,0,0          255,255,255
InactiveTitleText       192,192,192    0,0,0          255,255,255
ButtonHilight           255,255,255    255,255,255    255,255,255
ButtonDkShadow          0,0,0          105,105,105    255,255,255
ButtonLight             223,223,223    227,227,227    0,0,0
InfoText                0,0,0          0,0,0          255,255,255
InfoWindow              255,255,225    255,255,225    0,0,0
HotTrackingColor        0,0,128        0,102,204      255,255,0
GradientActiveTitle     16,132,208     185,209,234    0,0,0
GradientInactiveTitle   192,192,192    215,228,242    0,0,0
MenuHilight             0,0,128        0,120,215      26,235,255
MenuBar                 192,192,192    240,240,240    0,0,0
TABLE
)

# Writes scheme column $1 (1 classic, 2 win10, 3 hc-black) as a .reg file.
scheme_file() {
  { printf 'REGEDIT4\r\n\r\n[%s]\r\n' "$KEY"
    awk -v col="$1" '{ v = $(col + 1); gsub(",", " ", v); printf "\"%s\"=\"%s\"\r\n", $1, v }' <<< "$SCHEMES"
  } > "$WORK/scheme$1.reg"
  echo "$WORK/scheme$1.reg"
}

# The server and the services wineboot starts outlive this script: they must
# not hold its output open, or the test runner waits for them.
restart_server() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  wineserver -p </dev/null >/dev/null 2>&1
  "$WINE" wineboot </dev/null >/dev/null 2>&1
}

"$WINE" reg export "$KEY" "$(winpath "$WORK/saved.reg")" /y >/dev/null 2>&1
restore() {
  if [ -f "$WORK/saved.reg" ]; then
    "$WINE" reg delete "$KEY" /f >/dev/null 2>&1
    "$WINE" reg import "$(winpath "$WORK/saved.reg")" >/dev/null 2>&1
  fi
  restart_server
  rm -rf "$WORK"
}
trap restore EXIT

rc=0
col=0
for name in classic win10 hc-black; do
  col=$((col + 1))
  echo "== $name colours"
  if ! "$WINE" reg import "$(winpath "$(scheme_file $col)")" >/dev/null 2>&1; then
    echo "cannot set the prefix's colours"
    exit 1
  fi
  restart_server
  OSKADEL_TEST_SCHEME=$name "$WINE" "$EXE" --gtest_filter='ColorSchemes.*' || rc=1
done
for f in "$ART"/scheme-*.bmp; do
  [ -f "$f" ] && convert "$f" "${f%.bmp}.png" && rm -f "$f"
done
exit $rc
