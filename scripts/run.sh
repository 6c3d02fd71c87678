#!/usr/bin/env bash
# Builds oskadel.exe and starts it under Wine.  With no display, starts it in
# Xvfb, waits for the window, saves a screenshot and prints the file's name;
# fails (exit status 1, with a message) when no window appeared.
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
export WINE EXE SHOT
set +e
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$WINE" "$EXE" &
  found=
  for i in $(seq 1 120); do
    if xdotool search --onlyvisible --name "Oskadel 0001 - 2049" >/dev/null 2>&1; then found=1; break; fi
    sleep 0.5
  done
  if [ -z "$found" ]; then
    wineserver -k
    exit 3
  fi
  xdotool mousemove 0 0 2>/dev/null   # keep the pointer (and its tooltips) off the window
  sleep 2
  import -window root "$SHOT"
  status=$?
  wineserver -k
  exit $status
' 2>/dev/null
status=$?
set -e
if [ $status -eq 3 ]; then
  echo "run.sh: the Oskadel window did not appear within 60 seconds" >&2
  exit 1
elif [ $status -ne 0 ] || [ ! -s "$SHOT" ]; then
  echo "run.sh: the screenshot could not be taken (status $status)" >&2
  exit 1
fi
echo "$SHOT"
