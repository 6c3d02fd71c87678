#!/usr/bin/env bash
# End to end: starts the real oskadel.exe under Wine in the current X display
# (the test command runs it inside Xvfb) and drives it with real input through
# xdotool; the program's state is read back with probe.exe (window texts and
# selections) and from screenshots.  Screenshots are kept in ARTIFACTS.
# Usage: e2e.sh OSKADEL_EXE PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE=$1 PROBE=$2 ART=$3
WINE=/usr/lib/wine/wine64
mkdir -p "$ART"
OUT=$(mktemp -d)
fails=0
passes=0

check() {  # check NAME CONDITION-RESULT(0/1) DETAIL
  if [ "$2" -eq 0 ]; then passes=$((passes + 1)); echo "ok   $1"; else fails=$((fails + 1)); echo "FAIL $1: $3"; fi
}

probe() {  # writes the window list to $OUT/probe.txt
  "$WINE" "$PROBE" > "$OUT/probe.txt" 2>/dev/null
}

# Field of the n-th combo box from the left (1 month, 2 year): item data or text.
combo() {
  awk -F'\t' '$1 == "ComboBox" && $6 == 1 {print $2 "\t" $7 "\t" $8}' "$OUT/probe.txt" | sort -n | sed -n "${1}p" | cut -f"$2"
}

# The largest visible picture box is the day grid; the one 14 pixels high the banner.
grid_rect() {
  awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 {print ($4-$2)*($5-$3) "\t" $2 " " $3 " " $4 " " $5}' "$OUT/probe.txt" \
    | sort -n | tail -2 | head -1 | cut -f2
}
banner_rect() {
  awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 && ($5-$3) == 14 {print $2 " " $3 " " $4 " " $5}' "$OUT/probe.txt" | head -1
}

# Waits up to 6 s until combo N shows item data WANT (the program may still be
# busy with the key), then leaves the last probe in place.
wait_combo() {
  for _ in $(seq 1 12); do
    probe
    [ "$(combo "$1" 2)" = "$2" ] && return 0
    sleep 0.5
  done
  return 1
}

shot() { import -window root "$ART/e2e-$1.png" 2>/dev/null; }

pixel() {  # pixel X Y of the last screenshot NAME, as r,g,b
  convert "$ART/e2e-$1.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

"$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
PID=$!
win=""
for _ in $(seq 1 120); do
  win=$(xdotool search --name "Oskadel 0001 - 2049" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.5
done
[ -n "$win" ]; check "the window comes up" $? "no window after 60 s"
[ -z "$win" ] && exit 1
sleep 2
probe
shot start

today_year=$(date +%Y); today_month=$((10#$(date +%m))); today_day=$((10#$(date +%d)))
[ "$(combo 1 2)" = "$today_month" ]; check "the month selector shows this month" $? "got '$(combo 1 2)'"
[ "$(combo 2 2)" = "$today_year" ]; check "the year selector shows this year" $? "got '$(combo 2 2)'"

read -r gx1 gy1 gx2 gy2 <<< "$(grid_rect)"
cw=$(( (gx2 - gx1 - 2) / 7 )); ch=$(( (gy2 - gy1 - 26) / 6 ))
# Grid index of a day of the shown month: Monday first, a whole week in front
# when the 1st is a Monday.
cell_of_day() {  # cell_of_day YEAR MONTH DAY -> index
  local w; w=$(date -d "$1-$2-01" +%u)  # 1 Monday .. 7 Sunday
  local front=$(( w == 1 ? 7 : w - 1 ))
  echo $(( front + $3 ))
}
cell_xy() {  # centre of the fill area's bottom-left corner region of cell i, screen pixels
  local i=$1 c r; c=$(( (i - 1) % 7 )); r=$(( (i - 1) / 7 ))
  echo "$(( gx1 + c * cw + 4 )) $(( gy1 + 26 + r * ch + ch - 6 ))"
}

# A click on the 15th selects it: its fill turns to the highlight colour.
pick=15
[ "$today_day" -eq 15 ] && pick=16
idx=$(cell_of_day "$today_year" "$today_month" "$pick")
read -r cx cy <<< "$(cell_xy "$idx")"
before=$(pixel start "$cx" "$cy")
xdotool mousemove "$cx" "$cy" click 1
sleep 1
shot click
after=$(pixel click "$cx" "$cy")
[ "$before" != "$after" ]; check "a click selects the day" $? "fill stayed $before"

# Right moves the selection one day on.
read -r nx ny <<< "$(cell_xy $((idx + 1)))"
xdotool key Right
sleep 1
shot right
[ "$(pixel right "$nx" "$ny")" = "$after" ] && [ "$(pixel right "$cx" "$cy")" = "$before" ]
check "Right moves the selection" $? "new $(pixel right "$nx" "$ny"), old $(pixel right "$cx" "$cy")"

# Page Up: the next month; Shift+Page Up: the next year in the list.
next_month=$(( today_month % 12 + 1 ))
xdotool key Prior; wait_combo 1 "$next_month"; check "Page Up shows the next month" $? "month $(combo 1 2)"
xdotool key Next; wait_combo 1 "$today_month"; check "Page Down goes back" $? "month $(combo 1 2)"
# The year list holds the span 1800-2010 and this year (after the span when
# it lies beyond it): the next entry, wrapping from the last to the first.
if [ "$today_year" -ge 1800 ] && [ "$today_year" -lt 2010 ]; then next_year=$((today_year + 1)); else next_year=1800; fi
xdotool key shift+Prior; wait_combo 2 "$next_year"; check "Shift+Page Up shows the next year in the list" $? "year $(combo 2 2)"
xdotool key shift+Next; wait_combo 2 "$today_year"; check "Shift+Page Down goes back" $? "year $(combo 2 2)"
xdotool key Home; wait_combo 1 12; check "Home shows December" $? "month $(combo 1 2)"
xdotool key End; wait_combo 1 1; check "End shows January" $? "month $(combo 1 2)"
shot keys

# Resting the pointer on a day shows its tip.
read -r hx hy <<< "$(cell_xy 10)"
xdotool mousemove "$hx" "$((hy - 8))"; sleep 0.3; xdotool mousemove "$((hx + 2))" "$((hy - 8))"
sleep 2
probe
shot tooltip
grep -qP '^tooltips_class32\t.*\t1\t' "$OUT/probe.txt"; check "hovering shows the tooltip" $? "no visible tip"

# The banner jumps to today.
read -r bx1 by1 bx2 by2 <<< "$(banner_rect)"
xdotool mousemove "$(( bx1 + 20 ))" "$(( by1 + 7 ))" click 1
wait_combo 1 "$today_month" && wait_combo 2 "$today_year"
check "the banner click jumps to today" $? "month $(combo 1 2), year $(combo 2 2)"
shot today

# Escape with the grid focused ends the program.
read -r cx cy <<< "$(cell_xy "$(cell_of_day "$today_year" "$today_month" "$pick")")"
xdotool mousemove "$cx" "$cy" click 1; sleep 0.5
xdotool key Escape
gone=1
for _ in $(seq 1 40); do
  if ! kill -0 "$PID" 2>/dev/null; then gone=0; break; fi
  sleep 0.25
done
check "Escape in the grid ends the program" $gone "still running"
kill "$PID" 2>/dev/null
rm -rf "$OUT"
echo "$passes passed, $fails failed"
[ "$fails" -eq 0 ]
