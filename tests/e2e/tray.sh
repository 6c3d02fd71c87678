#!/usr/bin/env bash
# The calendar in the notification area, driven with real input (xdotool)
# in the current X display.  With no tray of a desktop's own, Wine shows the
# icons in its own "Wine System Tray" window, where a click reaches the
# program as a click on Windows' tray does.  Checked: the icon with Khay=1,
# its picture changing at midnight, a click showing and hiding the window,
# Escape hiding it with the program still running, a second start showing
# the first copy's window and ending, the start with Windows written and
# removed from the icon's menu (read with `reg query`), "Thoát" ending the
# program and taking the icon away, and the window's place, size and span
# kept between runs with an off-screen place not used.
# Usage: tray.sh OSKADEL_EXE PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE_SRC=$1 PROBE=$2 ART=$3
mkdir -p "$ART"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# A copy carried with its dates file: its settings file is beside it.
scratch_app "$EXE_SRC"
SETTINGS="$APP/cai-dat.ini"
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
"$WINE" reg delete "$RUN_KEY" /v Oskadel /f >/dev/null 2>&1

probe() { "$WINE" "$PROBE" "$@" 2>/dev/null | tr -d '\r' > "$OUT/probe.txt"; }
main_line() { awk -F'\t' '$1 == "OskadelForm" && $8 == "Oskadel 0001 - 2049"' "$OUT/probe.txt" | head -1; }
main_visible() { probe; [ "$(main_line | cut -f6)" = 1 ]; }
main_hidden() { probe; [ -n "$(main_line)" ] && [ "$(main_line | cut -f6)" = 0 ]; }
main_windows() { xdotool search --onlyvisible --name '^Oskadel 0001 - 2049$' 2>/dev/null | wc -l; }
tray_window() { xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -1; }
has_tray() { [ -n "$(tray_window)" ]; }
no_tray() { [ -z "$(tray_window)" ]; }
running() { kill -0 "$PID" 2>/dev/null; }
ended() { ! kill -0 "$PID" 2>/dev/null; }
shot() { import -window root "$ART/tray-$1.png" 2>/dev/null; }
# The first icon of the tray window: its centre, and its picture.
icon_xy() {
  local t; t=$(tray_window)
  eval "$(xdotool getwindowgeometry --shell "$t")"
  echo "$(( X + HEIGHT / 2 )) $(( Y + HEIGHT / 2 ))"
}
icon_sum() {
  local t; t=$(tray_window)
  eval "$(xdotool getwindowgeometry --shell "$t")"
  import -window root -crop "${HEIGHT}x${HEIGHT}+${X}+${Y}" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
click_icon() {  # click_icon BUTTON
  read -r ix iy <<< "$(icon_xy)"
  xdotool mousemove "$ix" "$iy" click "$1"
  sleep 0.3
  xdotool mousemove 0 0
}
# The icon's menu, entry N (1 "Mở lịch", 2 "Xem ngày hôm nay...", 3 "Đến
# ngày...", 4 "Ngày giỗ và ngày kỷ niệm...", 5 "Khởi động cùng Windows",
# 6 "Thoát") clicked: Wine's tray keeps the keyboard's focus away from the
# menu, so the mouse chooses.
menu_line() { awk -F'\t' '$1 == "#32768" && $6 == 1' "$OUT/probe.txt" | head -1; }
menu_open() { probe; [ -n "$(menu_line)" ]; }
menu_pick() {
  click_icon 3
  poll 10 menu_open || return 1
  [ "$1" = 6 ] && shot menu
  local l t r b
  read -r l t r b <<< "$(menu_line | cut -f2-5 | tr '\t' ' ')"
  local h=$(( (b - t - 6) / 6 ))
  xdotool mousemove "$(( l + 30 ))" "$(( t + 3 + h * ($1 - 1) + h / 2 ))"
  sleep 0.3
  xdotool click 1
  xdotool mousemove 0 0
}
run_value() { "$WINE" reg query "$RUN_KEY" /v Oskadel 2>/dev/null | tr -d '\r' | grep Oskadel; }
start_program() {  # start_program [CLOCK]
  xdotool mousemove 0 0
  if [ $# -gt 0 ]; then
    (cd "$APP" && faketime "$1" "$WINE" "$APP/oskadel.exe" > "$OUT/program.log" 2>&1) &
  else
    (cd "$APP" && "$WINE" "$APP/oskadel.exe" > "$OUT/program.log" 2>&1) &
  fi
  PID=$!
}
stop_program() { end_program "$PID"; }

# --- The icon, and its picture at midnight ----------------------------------
printf 'Khay=1\r\n' > "$SETTINGS"
start_program "2026-06-14 23:59:35"
wait_main_window
poll 20 has_tray; check "with Khay=1 the icon shows in the tray" $? "no tray window"
sleep 1
shot before-midnight
before=$(icon_sum)
changed() { [ "$(icon_sum)" != "$before" ]; }
poll 45 changed; check "the icon's picture changes at midnight" $? "the same picture"
shot after-midnight

# --- Clicks, Escape ----------------------------------------------------------
poll 5 main_visible
xdotool windowactivate "$win" 2>/dev/null; sleep 0.5
click_icon 1
poll 10 main_hidden; check "a click on the icon hides the window in front" $? "$(main_line | cut -f6)"
click_icon 1
poll 10 main_visible; check "another click shows it again" $? "$(main_line | cut -f6)"
shot shown-by-click
xdotool key --window "$win" Escape
poll 10 main_hidden; check "Escape hides the window" $? "$(main_line | cut -f6)"
running; check "and the program keeps running" $? "it ended"

# --- A second start ---------------------------------------------------------
(cd "$APP" && "$WINE" "$APP/oskadel.exe" > "$OUT/second.log" 2>&1) &
SECOND=$!
code=""
for _ in $(seq 1 60); do
  if ! kill -0 "$SECOND" 2>/dev/null; then wait "$SECOND"; code=$?; break; fi
  sleep 0.5
done
[ "$code" = 0 ]; check "a second start ends with 0" $? "exit code '$code'"
poll 10 main_visible; check "and shows the first copy's window" $? "$(main_line | cut -f6)"
[ "$(main_windows)" = 1 ]; check "one calendar window" $? "$(main_windows) windows"
running; check "the first copy runs on" $? "it ended"

# --- Start with Windows -----------------------------------------------------
menu_pick 5
has_value() { run_value | grep -qF -- '--khay'; }
poll 10 has_value; check "the menu entry writes the Run value with --khay" $? "$(run_value)"
run_value | grep -qiF 'oskadel.exe"'; check "the value holds the quoted program" $? "$(run_value)"
menu_pick 5
no_value() { [ -z "$(run_value)" ]; }
poll 10 no_value; check "choosing it again removes the value" $? "$(run_value)"

# --- Thoát ------------------------------------------------------------------
menu_pick 6
poll 15 ended; check "Thoát ends the program" $? "still running"
poll 10 no_tray; check "and the icon goes" $? "the tray window stays"
stop_program

# --- Place, size and span between runs --------------------------------------
printf '; kept\r\nKhay=0\r\nViTri=120,90\r\nKichThuoc=9000,6600\r\nKhoangNam=1900-2030\r\n' > "$SETTINGS"
start_program "2026-06-10 10:00:00"
wait_main_window
poll 10 main_visible
probe
read -r l t r b <<< "$(main_line | cut -f2-5 | tr '\t' ' ')"
[ "$l $t" = "120 90" ]; check "the saved place is used" $? "at $l,$t"
[ "$(( r - l ))" = 600 ] && [ "$(( b - t ))" = 440 ]; check "the saved size is used" $? "$(( r - l )) x $(( b - t ))"
span_boxes() { awk -F'\t' '$1 == "Edit" && $6 == 1 {print $8}' "$OUT/probe.txt" | grep -E '^[0-9]{4}$' | sort | tr '\n' ' '; }
[ "$(span_boxes)" = "1900 2030 " ]; check "the saved span is used" $? "'$(span_boxes)'"
no_tray; check "Khay=0: no icon" $? "a tray window"
# The key goes to the window in front, as a user's does; pressed again while
# the program runs, in case the first came before the window took the focus.
escape_ends() { xdotool windowfocus --sync "$win" key Escape 2>/dev/null; sleep 1; ended; }
poll 15 escape_ends; check "with the icon off Escape ends the program" $? "still running"
ended || { shot escape-failed; probe; cp "$OUT/probe.txt" "$ART/tray-probe.txt"; cp "$OUT/program.log" "$ART/tray-program.log"; }
grep -q '^; kept' "$SETTINGS" && grep -q '^KhoangNam=1900-2030' "$SETTINGS" && grep -q '^ViTri=120,90' "$SETTINGS"
check "the settings are written back, an unknown line kept" $? "$(tr '\r\n' '  ' < "$SETTINGS")"
stop_program

printf 'ViTri=6000,5000\r\n' > "$SETTINGS"
start_program "2026-06-10 10:00:00"
wait_main_window
poll 10 main_visible
probe
read -r l t r b <<< "$(main_line | cut -f2-5 | tr '\t' ' ')"
[ "$l" -lt 1280 ] && [ "$t" -lt 1024 ] && [ "$l" -ge 0 ] && [ "$t" -ge 0 ]
check "a place off every monitor is not used" $? "at $l,$t"
stop_program

"$WINE" reg delete "$RUN_KEY" /v Oskadel /f >/dev/null 2>&1
report_checks
