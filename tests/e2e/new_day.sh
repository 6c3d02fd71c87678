#!/usr/bin/env bash
# A calendar left open over midnight, driven with real input (xdotool) in
# the current X display: the program starts seconds before midnight with a
# fake clock (faketime) and is watched as the date changes, into New Year
# 2027 and past the last day the calendar holds, 31 December 2049.  Its state
# is read with probe.exe (the selectors, message boxes), with a11y_probe.exe
# (the month the grid shows, the cell described as today, the banner's text)
# and from screenshots, kept in ARTIFACTS.  After every step the selectors
# must name the month the grid shows.
# Usage: new_day.sh OSKADEL_EXE PROBE_EXE A11Y_PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE=$1 PROBE=$2 A11Y=$3 ART=$4
mkdir -p "$ART"
# Message boxes show every Vietnamese letter only with the Tahoma link.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

probe() { "$WINE" "$PROBE" "$@" 2>/dev/null | tr -d '\r' > "$OUT/probe.txt"; }
a11y() { "$WINE" "$A11Y" "$@" 2>/dev/null | tr -d '\r'; }
# Field 2 (item data) or 3 (text) of the n-th combo box from the left (1 month, 2 year).
combo() {
  awk -F'\t' '$1 == "ComboBox" && $6 == 1 {print $2 "\t" $7 "\t" $8}' "$OUT/probe.txt" | sort -n | sed -n "${1}p" | cut -f"$2"
}
banner_rect() {
  awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 && ($5-$3) == 14 {print $2 " " $3 " " $4 " " $5}' "$OUT/probe.txt" | head -1
}
shot() { import -window root "$ART/new-day-$1.png" 2>/dev/null; }
pixel() {  # pixel NAME X Y of screenshot NAME, as r,g,b
  convert "$ART/new-day-$1.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
same_region() {  # same_region A B W H X Y
  local a b
  a=$(convert "$ART/new-day-$1.png" -crop "$3x$4+$5+$6" -depth 8 rgb:- 2>/dev/null | md5sum)
  b=$(convert "$ART/new-day-$2.png" -crop "$3x$4+$5+$6" -depth 8 rgb:- 2>/dev/null | md5sum)
  [ "$a" = "$b" ]
}
shows() { probe; [ "$(combo 1 2)" = "$1" ] && [ "$(combo 2 2)" = "$2" ]; }  # shows MONTH YEAR
banner_has() { a11y banner name | grep -qF "$1"; }
today_has() { a11y today | grep -qF "$1"; }
no_today() { [ "$(a11y today)" = "today 0" ]; }
# The selectors name the month the grid shows: the grid's table is named after it.
agree() {
  probe
  [ "$(a11y grid | sed -n 's/^grid 42 //p')" = "Tháng $(combo 1 2) năm $(combo 2 2)" ]
}
check_agree() {
  poll 6 agree
  check "$1: the selectors name the month the grid shows" $? \
    "month $(combo 1 2), year $(combo 2 2), grid '$(a11y grid | head -1)'"
}
click_banner() {
  probe
  local x1 y1 x2 y2
  read -r x1 y1 x2 y2 <<< "$(banner_rect)"
  xdotool mousemove "$(( x1 + 20 ))" "$(( y1 + 7 ))" click 1
  xdotool mousemove 0 0
}
# Wine may put the pointer in the screen's middle when the program starts,
# over the grid, where a day's tip would cover the cells the checks look at:
# the pointer goes back to the corner and the tip away before any check.
no_tip() { probe; ! awk -F'\t' '$1 == "tooltips_class32" && $6 == 1' "$OUT/probe.txt" | grep -q .; }
start_at() {  # start_at "fake clock time"
  xdotool mousemove 0 0
  faketime "$1" "$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
  PID=$!
  wait_main_window
  xdotool mousemove 0 0
  poll 10 no_tip
}
stop_program() {
  end_program "$PID"
}

# --- New Year: 31 December 2026 into 1 January 2027 ------------------------
# The start leaves half a minute before midnight: time enough for Wine to
# bring the window up and for the checks before midnight on a loaded machine.
start_at "2026-12-31 23:59:30"
poll 30 shows 12 2026; check "before midnight December 2026 is shown" $? "month $(combo 1 2), year $(combo 2 2)"
poll 10 today_has "31-12-2026"; check "31 December is described as today" $? "$(a11y today)"
read -r _ old_cell _ <<< "$(a11y today)"
read -r _ _ cl ct cw chh _ <<< "$(a11y cell "$old_cell")"
cx=$(( cl + 3 )); cy=$(( ct + chh - 3 ))
shot focused
focus_look=$(pixel focused "$cx" "$cy")
# The focus day moves to the 30th, so that the 31st shows today's own look
# (drawn once the screenshot's pixel there is no longer the focus day's).
xdotool key Left
focus_left_today() { [ -n "$(a11y grid | sed -n 's/^selected //p')" ] && [ "$(a11y grid | sed -n 's/^selected //p')" != "$(a11y today | cut -d' ' -f2)" ]; }
poll 10 focus_left_today
probe; read -r bx1 by1 bx2 by2 <<< "$(banner_rect)"
today_drawn() { shot before-midnight; [ "$(pixel before-midnight "$cx" "$cy")" != "$focus_look" ]; }
poll 10 today_drawn
banner_before=$(a11y banner name)
grep -qF "31-12-2026" <<< "$banner_before"; check "the banner names 31 December 2026" $? "$banner_before"
check_agree "at start"
poll 60 banner_has "01-01-2027"; check "after midnight the banner names 1 January 2027" $? "$(a11y banner name)"
banner_after=$(a11y banner name)
# 1 January 2027 is the 24th of the eleventh lunar month of Bính Ngọ.
grep -qF "01-01-2027,  24 tháng 11" <<< "$banner_after"
check "the banner's lunar part follows the new day" $? "before '$banner_before', after '$banner_after'"
banner_redrawn() { shot after-midnight; ! same_region before-midnight after-midnight "$(( bx2 - bx1 ))" "$(( by2 - by1 ))" "$bx1" "$by1"; }
poll 5 banner_redrawn
check "the banner's pixels change at midnight" $? "banner unchanged"
today_look_gone() { shot after-midnight; [ "$(pixel before-midnight "$cx" "$cy")" != "$(pixel after-midnight "$cx" "$cy")" ]; }
poll 5 today_look_gone
check "the old today cell loses today's look" $? "cell $old_cell stays $(pixel after-midnight "$cx" "$cy")"
no_today; check "no cell of December is described as today" $? "$(a11y today)"
shows 12 2026; check "December 2026 stays shown" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after midnight"

click_banner
poll 10 shows 1 2027; check "a click on the banner shows January 2027, the year box says 2027" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after the banner"
today_has "01-01-2027"; check "1 January 2027 is described as today" $? "$(a11y today)"
shot new-year
read -r _ new_cell _ <<< "$(a11y today)"
read -r _ _ nl nt _ nh _ <<< "$(a11y cell "$new_cell")"
new_look=$(pixel new-year "$(( nl + 3 ))" "$(( nt + nh - 3 ))")
[ -n "$new_look" ] && [ "$new_look" = "$(pixel before-midnight "$cx" "$cy")" ]
check "1 January 2027 has today's look" $? "cell $new_cell is $new_look, today was $(pixel before-midnight "$cx" "$cy")"

xdotool key Prior
poll 10 shows 2 2027; check "Page Up then shows February 2027" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after Page Up"
click_banner
poll 10 shows 1 2027
check_agree "after the banner again"
xdotool key Left
poll 10 shows 12 2026; check "Left from 1 January shows December 2026" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after Left"
stop_program

# --- Past the calendar: 31 December 2049 into 1 January 2050 ---------------
start_at "2049-12-31 23:59:40"
poll 30 shows 12 2049; check "before midnight December 2049 is shown" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "at start in 2049"
poll 60 banner_has "01-01-2050"; check "after midnight the banner names 1 January 2050" $? "$(a11y banner name)"
banner_has "ngoài lịch (sau năm 2049)"; check "the banner says the date lies beyond 2049" $? "$(a11y banner name)"
no_today; check "no cell is described as today" $? "$(a11y today)"
shot beyond
click_banner
box=""
for _ in $(seq 1 20); do
  probe Oskadel
  box=$(awk -F'\t' '$1 == "#32770" && $6 == 1' "$OUT/probe.txt" | head -1)
  [ -n "$box" ] && break
  sleep 0.5
done
message=$(awk -F'\t' '$1 == "Static" && $14 != ""' "$OUT/probe.txt" | cut -f14 | tr '\n' ' ')
shot beyond-message
[ -n "$box" ] && grep -qF "01/01/2050, sau năm 2049" <<< "$message"
check "a click on the banner explains in a message box" $? "box '$box', message '$message'"
xdotool key Return
box_gone() { probe Oskadel; [ -z "$(awk -F'\t' '$1 == "#32770" && $6 == 1' "$OUT/probe.txt")" ]; }
poll 5 box_gone; check "the message closes with Enter" $? "still open"
shows 12 2049; check "nothing was loaded" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after the message"
xdotool key Prior
poll 10 shows 1 2049; check "the program goes on answering keys: Page Up shows January 2049" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after Page Up in 2050"
kill -0 "$PID" 2>/dev/null && ! grep -q "terminate called" "$OUT/program.log"
check "the program is still running" $? "log: $(head -c 300 "$OUT/program.log")"
stop_program

report_checks
