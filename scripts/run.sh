#!/usr/bin/env bash
# Builds oskadel.exe and starts it under Wine.  With no display, starts it in
# Xvfb, waits for the window, saves a screenshot and prints the file's name.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"

"$ROOT/scripts/setup.sh"
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target oskadel
ensure_wineprefix
EXE="$ROOT/build/win64/oskadel.exe"

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  exec "$WINE" "$EXE"
fi

mkdir -p "$ROOT/build/screenshots"
SHOT="$ROOT/build/screenshots/oskadel-$(date +%Y%m%d-%H%M%S).png"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "'"$WINE"'" "'"$EXE"'" &
  for i in $(seq 1 120); do
    if xdotool search --name "Oskadel 0001 - 2049" >/dev/null 2>&1; then break; fi
    sleep 0.5
  done
  xdotool mousemove 0 0 2>/dev/null   # keep the pointer (and its tooltips) off the window
  sleep 2
  import -window root "'"$SHOT"'"
  wineserver -k
' 2>/dev/null
echo "$SHOT"
