#!/usr/bin/env bash
# End to end: starts the real oskadel.exe under Wine in the current X display
# (the test command runs it inside Xvfb) and drives it with real input through
# xdotool; the program's state is read back with probe.exe (window texts,
# owners, sizes, the focus) and from screenshots.  Screenshots are kept in
# ARTIFACTS.  A last run starts the program with the clock set past the
# calendar's range (faketime).
# After every step that can change the month shown, the selectors must name
# the month the grid shows (its accessible name, read with A11Y_PROBE_EXE).
# Usage: e2e.sh OSKADEL_EXE PROBE_EXE ARTIFACTS_DIR A11Y_PROBE_EXE
set -uo pipefail
EXE=$1 PROBE=$2 ART=$3 A11Y=$4
mkdir -p "$ART"
# Wine resets its font links when a process starts under another code page
# (the code-page 1258 run comes before this one); set the Tahoma link again,
# so that message boxes show every Vietnamese letter, as on Windows.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

probe() {  # writes the window list to $OUT/probe.txt (optionally of the window captioned $1)
  "$WINE" "$PROBE" "$@" 2>/dev/null | tr -d '\r' > "$OUT/probe.txt"
}

# Columns of the probe: 1 class, 2-5 rectangle, 6 visible, 7 item data, 8 text,
# 9 window, 10 owner, 11-12 client size, 13 enabled, 14 Unicode text.
line_of() {  # the first visible window of class $1 whose text is $2
  awk -F'\t' -v c="$1" -v t="$2" '$1 == c && $6 == 1 && $8 == t' "$OUT/probe.txt" | head -1
}
field() { cut -f"$1" <<< "$2"; }
a11y() { "$WINE" "$A11Y" "$@" 2>/dev/null | tr -d '\r'; }
focus_class() { awk -F'\t' '$1 == "#focus" {print $2}' "$OUT/probe.txt"; }
focus_window() { awk -F'\t' '$1 == "#focus" {print $3}' "$OUT/probe.txt"; }

# Field of the n-th combo box from the left (1 month, 2 year): item data or text.
combo() {
  awk -F'\t' '$1 == "ComboBox" && $6 == 1 {print $2 "\t" $7 "\t" $8}' "$OUT/probe.txt" | sort -n | sed -n "${1}p" | cut -f"$2"
}
# The n-th visible edit box from the left (1 first year, 2 separator, 3 last
# year): its whole probe line.
edit_line() {
  awk -F'\t' '$1 == "Edit" && $6 == 1' "$OUT/probe.txt" | sort -t$'\t' -k2,2n | sed -n "${1}p"
}
span_text() { probe; echo "$(field 8 "$(edit_line 1)")-$(field 8 "$(edit_line 3)")"; }

# The largest visible picture box is the day grid; the one 14 pixels high the
# banner; the one 22 pixels high the slider's track.
grid_rect() {
  awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 {print ($4-$2)*($5-$3) "\t" $2 " " $3 " " $4 " " $5}' "$OUT/probe.txt" \
    | sort -n | tail -2 | head -1 | cut -f2
}
banner_rect() {
  awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 && ($5-$3) == 14 {print $2 " " $3 " " $4 " " $5}' "$OUT/probe.txt" | head -1
}
track_line() {
  awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 && ($5-$3) == 22' "$OUT/probe.txt" | head -1
}
main_line() { line_of OskadelForm "Oskadel 0001 - 2049"; }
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
about_line() { line_of OskadelForm "About Oskadel"; }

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
# Waits up to 6 s until the About dialog is open ($1 = 1) or closed ($1 = 0).
wait_about() {
  for _ in $(seq 1 24); do
    probe
    if [ "$1" -eq 1 ]; then [ -n "$(about_line)" ] && return 0; else [ -z "$(about_line)" ] && return 0; fi
    sleep 0.25
  done
  return 1
}

shot() { import -window root "$ART/e2e-$1.png" 2>/dev/null; }

# Takes screenshot NAME until two in a row agree on the main window: the
# program has drawn what it had to draw.
settled() {
  local l t r b; read -r l t r b <<< "$(main_line | cut -f2-5)"
  shot "$1-a"; shot "$1"
  same_region "$1-a" "$1" "$(( r - l ))" "$(( b - t ))" "$l" "$t"
}

pixel() {  # pixel X Y of the last screenshot NAME, as r,g,b
  convert "$ART/e2e-$1.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# Pixels of screenshot NAME in the rectangle W H X Y that differ from colour R,G,B.
count_not() {
  convert "$ART/e2e-$1.png" -crop "$2x$3+$4+$5" -depth 8 txt:- 2>/dev/null | tail -n +2 | grep -vc "($6)"
}
# Whether two screenshots agree in the rectangle W H X Y.
same_region() {
  local a b
  a=$(convert "$ART/e2e-$1.png" -crop "$3x$4+$5+$6" -depth 8 rgb:- 2>/dev/null | md5sum)
  b=$(convert "$ART/e2e-$2.png" -crop "$3x$4+$5+$6" -depth 8 rgb:- 2>/dev/null | md5sum)
  [ "$a" = "$b" ]
}

# Processor time (clock ticks) and resident memory (kB) of the program.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
rss_kb() { awk '$1 == "VmRSS:" {print $2}' "/proc/$PID/status"; }

start_program() {  # start_program [fake-clock-time]: starts oskadel.exe, sets PID
  if [ $# -gt 0 ]; then
    faketime "$1" "$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
  else
    "$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
  fi
  PID=$!
}

xdotool mousemove 0 0  # away from where the window shows
start_program
wait_main_window
today_year=$(date +%Y); today_month=$((10#$(date +%m))); today_day=$((10#$(date +%d)))
# Ready once the month selector shows this month (a loaded machine is slow).
poll 60 wait_combo 1 "$today_month"
poll 10 settled start
main_hwnd=$(field 9 "$(main_line)")
[ "$(combo 1 2)" = "$today_month" ]; check "the month selector shows this month" $? "got '$(combo 1 2)'"
[ "$(combo 2 2)" = "$today_year" ]; check "the year selector shows this year" $? "got '$(combo 2 2)'"
check_agree "at start"

read -r gx1 gy1 gx2 gy2 <<< "$(grid_rect)"
grid_window=$(awk -F'\t' -v r="$gx1 $gy1 $gx2 $gy2" '$1 == "OskadelPicture" && $2 " " $3 " " $4 " " $5 == r {print $9}' "$OUT/probe.txt" | head -1)
layout() {  # cell geometry from the grid's current rectangle
  read -r gx1 gy1 gx2 gy2 <<< "$(grid_rect)"
  cw=$(( (gx2 - gx1 - 2) / 7 )); ch=$(( (gy2 - gy1 - 26) / 6 ))
}
layout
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

# At start the grid has the focus with today as the focus day: an arrow moves
# the selection at once, without a click first.
grid_focused() { probe; [ "$(focus_window)" = "$grid_window" ]; }
poll 5 grid_focused; check "the grid has the focus at start" $? "focus on $(focus_class) $(focus_window)"
tidx=$(cell_of_day "$today_year" "$today_month" "$today_day")
if [ "$today_day" -lt 28 ]; then step_key=Right; back_key=Left; nidx=$((tidx + 1)); else step_key=Left; back_key=Right; nidx=$((tidx - 1)); fi
read -r sx sy <<< "$(cell_xy "$nidx")"
xdotool key "$step_key"
changed() { shot "$1"; [ "$(pixel start "$2" "$3")" != "$(pixel "$1" "$2" "$3")" ]; }
poll 5 changed start-arrow "$sx" "$sy"
check "an arrow at start moves the focus day from today" $? "cell $nidx stayed $(pixel start "$sx" "$sy")"
# The fill of the focus day as drawn (the contrast floor may draw it in
# another colour than the system's highlight): read from the cell it moved to.
probe; poll 5 settled start-arrow
selected_colour=$(pixel start-arrow "$sx" "$sy")
xdotool key "$back_key"
unchanged() { shot "$1"; [ "$(pixel start "$2" "$3")" = "$(pixel "$1" "$2" "$3")" ]; }
poll 5 unchanged start-back "$sx" "$sy"

# The day tooltip is made when the pointer first comes over the grid; that
# one move is enough for the day's tip to come up.
tip_up() { probe; grep -qP '^tooltips_class32\t.*\t1\t' "$OUT/probe.txt"; }
# (Xvfb may refuse to move its pointer after an earlier run left it confined;
# a pointer still over the window at start gives the grid a move, and the
# tooltip comes legitimately then.)
probe
eval "$(xdotool getmouselocation --shell)"
read -r wx1 wy1 wx2 wy2 <<< "$(awk -F'\t' '{print $2, $3, $4, $5}' <<< "$(main_line)")"
if [ "$X" -lt "$wx1" ] || [ "$X" -ge "$wx2" ] || [ "$Y" -lt "$wy1" ] || [ "$Y" -ge "$wy2" ]; then
  ! grep -qP '^tooltips_class32\t' "$OUT/probe.txt"
  check "no tooltip before the pointer comes over the grid" $? "$(grep -cP '^tooltips_class32\t' "$OUT/probe.txt") tooltip windows"
else
  echo "skip no tooltip before the pointer comes over the grid: the pointer stayed at $X,$Y, over the window"
fi
read -r hx hy <<< "$(cell_xy 10)"
xdotool mousemove "$hx" "$((hy - 8))"
poll 8 tip_up
check "one move onto a day shows its tip" $? "no visible tip"
xdotool mousemove 0 0
tip_down() { ! tip_up; }
poll 20 tip_down

# A click on the 15th selects it: its fill turns to the highlight colour.
pick=15
[ "$today_day" -eq 15 ] && pick=16
idx=$(cell_of_day "$today_year" "$today_month" "$pick")
read -r cx cy <<< "$(cell_xy "$idx")"
before=$(pixel start "$cx" "$cy")
# Whether the fill of the cell at X Y in screenshot NAME is the focus day's.
selected_at() { shot "$1"; [ "$(pixel "$1" "$2" "$3")" = "$selected_colour" ]; }
xdotool mousemove "$cx" "$cy" click 1
poll 5 selected_at click "$cx" "$cy"
[ "$before" != "$selected_colour" ]
check "a click selects the day" $? "fill $before -> $(pixel click "$cx" "$cy"), focus day's fill $selected_colour"
after=$(pixel click "$cx" "$cy")

# Right moves the selection one day on.
read -r nx ny <<< "$(cell_xy $((idx + 1)))"
xdotool key Right
moved_right() { shot right; [ "$(pixel right "$nx" "$ny")" = "$after" ] && [ "$(pixel right "$cx" "$cy")" = "$before" ]; }
poll 5 moved_right
check "Right moves the selection" $? "new $(pixel right "$nx" "$ny"), old $(pixel right "$cx" "$cy")"

# Page Up: the next month; Shift+Page Up: the next year in the list.
next_month=$(( today_month % 12 + 1 ))
xdotool key Prior; wait_combo 1 "$next_month"; check "Page Up shows the next month" $? "month $(combo 1 2)"
check_agree "after Page Up"
xdotool key Next; wait_combo 1 "$today_month"; check "Page Down goes back" $? "month $(combo 1 2)"
check_agree "after Page Down"
# The year list holds the span 1800-2010 and this year (after the span when
# it lies beyond it): the next entry, wrapping from the last to the first.
if [ "$today_year" -ge 1800 ] && [ "$today_year" -lt 2010 ]; then next_year=$((today_year + 1)); else next_year=1800; fi
xdotool key shift+Prior; wait_combo 2 "$next_year"; check "Shift+Page Up shows the next year in the list" $? "year $(combo 2 2)"
check_agree "after Shift+Page Up"
xdotool key shift+Next; wait_combo 2 "$today_year"; check "Shift+Page Down goes back" $? "year $(combo 2 2)"
check_agree "after Shift+Page Down"
xdotool key Home; wait_combo 1 12; check "Home shows December" $? "month $(combo 1 2)"
check_agree "after Home"
xdotool key End; wait_combo 1 1; check "End shows January" $? "month $(combo 1 2)"
check_agree "after End"
shot keys

# Hovering a festival day shows its line in the tip: Christmas, in December.
tip_text() { awk -F'\t' '$1 == "tooltips_class32" && $6 == 1 {print $8}' "$OUT/probe.txt" | head -1; }
xdotool key Home; wait_combo 1 12
xdotool mousemove 0 0; poll 20 tip_down
read -r hx hy <<< "$(cell_xy "$(cell_of_day "$today_year" 12 25)")"
xdotool mousemove "$hx" "$((hy - 8))"; sleep 0.3; xdotool mousemove "$((hx + 2))" "$((hy - 8))"
festival_tip() { tip_up && tip_text | grep -q "Lễ Giáng sinh"; }
poll 8 festival_tip
shot festival-tip
festival_tip; check "hovering a festival day shows its line in the tip" $? "tip '$(tip_text)'"
xdotool mousemove 0 0
xdotool key End; wait_combo 1 1

# Resting the pointer on a day shows its tip.
read -r hx hy <<< "$(cell_xy 10)"
xdotool mousemove "$hx" "$((hy - 8))"; sleep 0.3; xdotool mousemove "$((hx + 2))" "$((hy - 8))"
poll 8 tip_up
shot tooltip
tip_up; check "hovering shows the tooltip" $? "no visible tip"

# The banner jumps to today.
read -r bx1 by1 bx2 by2 <<< "$(banner_rect)"
xdotool mousemove "$(( bx1 + 20 ))" "$(( by1 + 7 ))" click 1
wait_combo 1 "$today_month" && wait_combo 2 "$today_year"
check "the banner click jumps to today" $? "month $(combo 1 2), year $(combo 2 2)"
check_agree "after the banner click"
shot today

# --- The tip's title follows its body after keyboard moves ---------------
# The pointer rests on a day until its tip is up; twenty presses of Right
# move the focus day into the next month, which redraws the cells and their
# tips under the resting pointer.  The tip keeps its title line (the
# information icon, then the weekday and date) above its body.
tip_icon() {  # pixels of the title's information icon (a saturated blue) in the tip
  local l t r b; read -r l t r b <<< "$(awk -F'\t' '$1 == "tooltips_class32" && $6 == 1 {print $2, $3, $4, $5}' "$OUT/probe.txt" | head -1)"
  [ -z "$l" ] && { echo 0; return; }
  convert "$ART/e2e-$1.png" -crop "$(( r - l ))x$(( b - t ))+$l+$t" -depth 8 txt:- 2>/dev/null \
    | tail -n +2 | awk -F'[()]' '{split($2, v, ","); if (v[1] + 0 < 90 && v[3] + 0 > 150) n++} END {print n + 0}'
}
tip_titled() {  # the tip is up with its title's icon drawn, in screenshot NAME
  tip_up || return 1
  shot "$1"
  [ "$(tip_icon "$1")" -gt 10 ]
}
read -r hx hy <<< "$(cell_xy 17)"
xdotool mousemove "$hx" "$((hy - 8))"; sleep 0.3; xdotool mousemove "$((hx + 2))" "$((hy - 8))"
poll 8 tip_titled tip-before
title_before=$(tip_icon tip-before)
for _ in $(seq 1 20); do xdotool key Right; sleep 0.05; done
poll 6 wait_combo 1 "$next_month"
# The redrawn tip settles with its title (an untitled tip must not pass on a
# screenshot taken before the move was drawn: the month is shown by then).
poll 8 tip_titled tip-after
check "the tip keeps its title after keyboard moves" $? "icon pixels before $title_before, after $(tip_icon tip-after)"
xdotool mousemove "$(( bx1 + 20 ))" "$(( by1 + 7 ))" click 1
wait_combo 1 "$today_month"

# --- About dialog: owned, modal, sized, centred; focus comes back ----------
# Opens it with real input: a right click on a day, then the menu's entry,
# its last.
open_about() {
  read -r ax ay <<< "$(cell_xy 20)"
  xdotool mousemove "$ax" "$ay" click 3
  local menu=""
  for _ in $(seq 1 20); do
    probe
    menu=$(awk -F'\t' '$1 == "#32768" && $6 == 1 {print $2, $5}' "$OUT/probe.txt" | head -1)
    [ -n "$menu" ] && break
    sleep 0.25
  done
  [ -z "$menu" ] && return 1
  read -r mx mb <<< "$menu"
  xdotool mousemove "$(( mx + 20 ))" "$(( mb - 9 ))" click 1
  wait_about 1
}

# The main window is first dragged by its caption away from the screen's
# centre, so that centring on it differs from centring on the screen.
probe
read -r wl wt wr wb <<< "$(main_line | cut -f2-5)"
xdotool mousemove "$(( wl + 120 ))" "$(( wt + 10 ))" mousedown 1 mousemove "$(( wl + 20 ))" "$(( wt - 150 ))" mouseup 1
moved() { probe; [ "$(main_line | cut -f3)" != "$wt" ]; }
poll 5 moved; check "the main window can be dragged by its caption" $? "top stays $wt"
layout
read -r fx fy <<< "$(cell_xy "$(cell_of_day "$today_year" "$today_month" "$pick")")"
xdotool mousemove "$fx" "$fy" click 1
poll 5 selected_at before-about "$fx" "$fy"
selected=$(pixel before-about "$fx" "$fy")
open_about; check "the menu opens the About dialog" $? "no dialog"
about=$(about_line)
main=$(main_line)
shot about
[ "$(field 10 "$about")" = "$main_hwnd" ]; check "the main window owns the About dialog" $? "owner $(field 10 "$about"), main $main_hwnd"
[ "$(field 13 "$main")" = 0 ]; check "the main window is disabled while the dialog is open" $? "enabled $(field 13 "$main")"
# 3945 x 2235 twips of client area at 15 twips per pixel.
[ "$(field 11 "$about")" = 263 ] && [ "$(field 12 "$about")" = 149 ]
check "the dialog's client area is 3945 x 2235 twips" $? "client $(field 11 "$about") x $(field 12 "$about")"
button=$(awk -F'\t' '$1 == "Button" && $6 == 1' "$OUT/probe.txt" | head -1)
# The window's bottom edge less its border: the client's bottom.
client_bottom=$(( $(field 5 "$about") - ( ($(field 4 "$about") - $(field 2 "$about") - $(field 11 "$about")) / 2 ) ))
[ -n "$button" ] && [ $(( client_bottom - $(field 5 "$button") )) -ge 6 ]
check "the close button lies wholly inside the dialog" $? "button bottom $(field 5 "$button"), client bottom $client_bottom"
acx=$(( ($(field 2 "$about") + $(field 4 "$about")) / 2 )); acy=$(( ($(field 3 "$about") + $(field 5 "$about")) / 2 ))
mcx=$(( ($(field 2 "$main") + $(field 4 "$main")) / 2 )); mcy=$(( ($(field 3 "$main") + $(field 5 "$main")) / 2 ))
[ $(( acx - mcx )) -ge -1 ] && [ $(( acx - mcx )) -le 1 ] && [ $(( acy - mcy )) -ge -1 ] && [ $(( acy - mcy )) -le 1 ]
check "the dialog is centred on the main window" $? "dialog centre $acx,$acy, main $mcx,$mcy"

aw=$(( $(field 4 "$about") - $(field 2 "$about") )); ah=$(( $(field 5 "$about") - $(field 3 "$about") ))

# Minimised and restored (as the task bar does it), the dialog stays above.
"$WINE" "$PROBE" minimize >/dev/null 2>&1
"$WINE" "$PROBE" restore >/dev/null 2>&1
dialog_above() { shot about-restored; same_region about about-restored "$aw" "$ah" "$(field 2 "$about")" "$(field 3 "$about")"; }
poll 10 dialog_above
check "the dialog stays above the main window after minimise and restore" $? "dialog area differs (e2e-about-restored.png)"

# A click on a day of the main window while the dialog is open does nothing.
# Escape comes after it in the same input: once the dialog has closed, the
# click has been handled or dropped, and the day it fell on is not selected.
read -r ox oy <<< "$(cell_xy 36)"
unclicked=$(pixel about "$ox" "$oy")
xdotool mousemove "$ox" "$oy" click 1
xdotool key Escape; wait_about 0; check "Escape closes the About dialog" $? "still open"
not_selected() { settled about-click && [ "$(pixel about-click "$ox" "$oy")" = "$unclicked" ]; }
poll 5 not_selected
check "the main window takes no clicks while the dialog is open" $? "cell $unclicked -> $(pixel about-click "$ox" "$oy")"

# The main window is active with the grid focused, so Page Up works at once
# and the focus day is still drawn selected.
poll 3 grid_focused; check "the grid has the focus again after the dialog" $? "focus on $(focus_class) $(focus_window), grid $grid_window"
still_selected() { shot "$1"; [ "$(pixel "$1" "$fx" "$fy")" = "$selected" ]; }
poll 3 still_selected after-about
check "the focus day is drawn selected after the window is restored" $? "cell $selected -> $(pixel after-about "$fx" "$fy")"
xdotool key Prior; wait_combo 1 "$next_month"; check "Page Up works right after the About dialog" $? "month $(combo 1 2)"
check_agree "after the About dialog"
xdotool key Next; wait_combo 1 "$today_month"

# "Đóng" closes it the same way.
open_about
button=$(awk -F'\t' '$1 == "Button" && $6 == 1' "$OUT/probe.txt" | head -1)
[ -n "$button" ] && xdotool mousemove "$(( ($(field 2 "$button") + $(field 4 "$button")) / 2 ))" "$(( ($(field 3 "$button") + $(field 5 "$button")) / 2 ))" click 1
wait_about 0; check "the close button closes the About dialog" $? "still open"

# Escape held past the key repeat: the first press closes the dialog and the
# repeats reach the grid, which stays open and answers keys.
open_about
xdotool keydown Escape; sleep 1.5; xdotool keyup Escape
wait_about 0; check "a held Escape closes the About dialog" $? "still open"
poll 3 grid_focused
xdotool key Prior; wait_combo 1 "$next_month"; check "the main window answers keys after a held Escape" $? "month $(combo 1 2)"
check_agree "after a held Escape"
# Page Up came after the repeats in the same input: had one of them ended
# the program, it would be gone by now.
kill -0 "$PID" 2>/dev/null && probe && [ -n "$(main_line)" ]
check "a held Escape leaves the main window open" $? "the program ended"
xdotool key Next; wait_combo 1 "$today_month"
xdotool key Prior; wait_combo 1 "$next_month"; check "Page Up works right after closing with the button" $? "month $(combo 1 2)"
check_agree "after the close button"
xdotool key Next; wait_combo 1 "$today_month"

# --- Repaint: a resize redraws the cells with the focus day selected -------
xdotool mousemove "$fx" "$fy" click 1
poll 5 still_selected pre-resize
probe
read -r wl wt wr wb <<< "$(main_line | cut -f2-5)"
xdotool mousemove "$(( wr - 3 ))" "$(( wb - 3 ))" mousedown 1 mousemove "$(( wr + 40 ))" "$(( wb + 30 ))" mouseup 1
resized() {
  probe; layout
  read -r fx fy <<< "$(cell_xy "$(cell_of_day "$today_year" "$today_month" "$pick")")"
  [ "$(main_line | cut -f4)" != "$wr" ] && still_selected resized
}
poll 5 resized
check "after a resize the focus day is drawn selected" $? "window right $wr -> $(main_line | cut -f4), cell $(pixel resized "$fx" "$fy")"

# --- Slider: shows at once, idle without processor, pointer inside ---------
slider_open() { probe; [ -n "$(track_line)" ]; }
slider_closed() { ! slider_open; }
close_slider() { xdotool mousemove "$fx" "$fy" click 1; poll 5 slider_closed; }
box_centre() { local l; l=$(edit_line "$1"); echo "$(( ($(field 2 "$l") + $(field 4 "$l")) / 2 )) $(( ($(field 3 "$l") + $(field 5 "$l")) / 2 ))"; }

probe
read -r tx ty <<< "$(box_centre 1)"
xdotool mousemove "$tx" "$ty" click 1
poll 5 slider_open; check "a click on the first year opens the slider" $? "no track"
track=$(track_line)
shot slider
tl=$(field 2 "$track"); tt=$(field 3 "$track"); tw=$(field 11 "$track")
red=$(count_not slider "$tw" 10 "$(( tl + 1 ))" "$(( tt + 6 ))" "255,255,255")
[ "$red" -gt 20 ]; check "the open slider shows its track at once" $? "$red drawn pixels"
t0=$(cpu_ticks); sleep 2; t1=$(cpu_ticks)
[ $(( t1 - t0 )) -le 5 ]; check "an idle open slider uses no processor" $? "$(( t1 - t0 )) ticks in 2 s"
close_slider

# Span 1949-2049 typed with real keys (Tab from the grid to the boxes).
# Each box is typed into once it has the keyboard.
edit_focused_other_than() { probe; [ "$(focus_class)" = Edit ] && [ "$(focus_window)" != "$1" ]; }
xdotool key Tab; poll 5 edit_focused_other_than none
first_box=$(focus_window)
xdotool type --delay 80 1949; xdotool key Tab; poll 5 edit_focused_other_than "$first_box"
xdotool type --delay 80 2049; xdotool key Tab
span_is() { [ "$(span_text)" = "$1" ]; }
poll 5 span_is 1949-2049; check "the span boxes take 1949-2049" $? "span $(span_text)"
read -r tx ty <<< "$(box_centre 3)"
xdotool mousemove "$tx" "$ty" click 1
pointer_in_track() {
  slider_open || return 1
  track=$(track_line)
  eval "$(xdotool getmouselocation --shell)"
  tl=$(field 2 "$track"); tr=$(field 4 "$track")
  [ "$X" -gt "$tl" ] && [ "$X" -lt $(( tr - 1 )) ]
}
poll 5 pointer_in_track
check "the pointer lands inside the track for a span ending in 2049" $? "pointer x $X, track $tl..$tr"
echo "     (pointer x $X, track $tl..$tr)"
xdotool click 1
probe; poll 10 settled slider-clicked
slider_open; check "a click where the pointer landed keeps the slider open" $? "slider closed"
# The right handle reaches 2049 again and the left handle reaches year 1.
xdotool mousedown 1 mousemove_relative -- -80 0 mousemove "$(( tr + 30 ))" "$Y" mouseup 1
poll 5 span_is 1949-2049; check "the right handle reaches 2049" $? "span $(span_text)"
close_slider

# Dragging the bar: it follows the pointer one to one; to the far left of the
# track it gives 1 to 1 + length.
probe
read -r tx ty <<< "$(box_centre 2)"
xdotool mousemove "$tx" "$ty" click 1
poll 5 pointer_in_track
track=$(track_line)
tl=$(field 2 "$track"); tw=$(field 11 "$track")
eval "$(xdotool getmouselocation --shell)"
xdotool mousedown 1 mousemove_relative -- -60 0 mouseup 1
want=$(( 1949 - 60 * 2048 / tw ))
bar_followed() { span=$(span_text); first=$((10#${span%-*})); [ $(( first - want )) -ge -3 ] && [ $(( first - want )) -le 3 ]; }
poll 5 bar_followed
check "the bar follows the pointer one to one" $? "60 px left gave $span, want about $want"
eval "$(xdotool getmouselocation --shell)"
xdotool mousedown 1 mousemove "$tl" "$Y" mouseup 1
poll 5 span_is 0001-0101; check "the bar dragged to the track's left end gives 1 to 101" $? "span $(span_text)"
shot slider-left
close_slider

# --- Soak with real input ---------------------------------------------------
# Random user actions (fixed seed) through the real keyboard and mouse: keys
# on the grid, clicks on days and the banner, the slider opened and dragged,
# the pop-up menu opened and dismissed, the About dialog opened and closed,
# minimise and restore.  The program must stay responsive and its memory
# (resident set, from /proc) must stay flat once every path was warmed up.
RANDOM=20261213
layout
probe
read -r bx1 by1 bx2 by2 <<< "$(banner_rect)"
menu_shown() { probe; awk -F'\t' '$1 == "#32768" && $6 == 1 {f = 1} END {exit !f}' "$OUT/probe.txt"; }
menu_gone() { ! menu_shown; }
# Minimised, Windows moves a top-level window far off the screen.
minimised() { probe; local m; m=$(main_line); [ -n "$m" ] && [ "$(field 2 "$m")" -le -30000 ]; }
restored() { probe; local m; m=$(main_line); [ -n "$m" ] && [ "$(field 2 "$m")" -gt -30000 ] && [ "$(field 6 "$m")" = 1 ]; }
soak_action() {
  local r=$(( RANDOM % 10 ))
  local keys=(Left Right Up Down Prior Next shift+Prior shift+Next Home End)
  case $r in
    0|1|2) xdotool key "${keys[$(( RANDOM % 10 ))]}" ;;
    3) read -r x y <<< "$(cell_xy $(( RANDOM % 42 + 1 )))"; xdotool mousemove "$x" "$y" click 1 ;;
    4) xdotool mousemove "$(( bx1 + 20 ))" "$(( by1 + 7 ))" click 1 ;;
    5) local b; b=$(edit_line $(( RANDOM % 3 + 1 )))
       [ -n "$b" ] && xdotool mousemove "$(( ($(field 2 "$b") + $(field 4 "$b")) / 2 ))" "$(( $(field 3 "$b") + 5 ))" click 1 \
         sleep 0.3 mousedown 1 mousemove_relative -- "$(( RANDOM % 200 - 100 ))" 0 mouseup 1
       read -r x y <<< "$(cell_xy 20)"; sleep 0.3; xdotool mousemove "$x" "$y" click 1 ;;
    6) # The Escape must reach the pop-up menu: sent while it is not yet
       # there, it goes to the grid, which ends the program.
       read -r x y <<< "$(cell_xy $(( RANDOM % 42 + 1 )))"; xdotool mousemove "$x" "$y" click 3
       if poll 10 menu_shown; then xdotool key Escape; poll 10 menu_gone; fi
       read -r x y <<< "$(cell_xy 20)"; sleep 0.3; xdotool mousemove "$x" "$y" click 1 ;;
    7) open_about && xdotool key Escape && wait_about 0 ;;
    8) # The next action's input must reach the restored window, not the
       # minimised one.
       "$WINE" "$PROBE" minimize >/dev/null 2>&1; poll 10 minimised
       "$WINE" "$PROBE" restore >/dev/null 2>&1; poll 10 restored ;;
    9) read -r x y <<< "$(cell_xy $(( RANDOM % 42 + 1 )))"; xdotool mousemove "$x" "$(( y - 8 ))" ;;
  esac
  sleep 0.2
}
# Each phase ends once the program has drawn the last action (two screenshots
# in a row agree), then the memory is read.
for _ in $(seq 1 20); do soak_action; done
probe; poll 10 settled soak-warm; rss_before=$(rss_kb)
for _ in $(seq 1 60); do soak_action; done
probe; poll 10 settled soak-end; rss_after=$(rss_kb)
kill -0 "$PID" 2>/dev/null && [ -n "$(probe; main_line)" ]
check "the program survives random real input" $? "gone"
check_agree "after random real input"
[ $(( rss_after - rss_before )) -le 2048 ]
check "memory stays flat under random real input" $? "resident $rss_before kB -> $rss_after kB"
echo "     (resident $rss_before kB -> $rss_after kB over 60 actions)"
# Back to a known state: today's month, the grid focused.
xdotool mousemove "$(( bx1 + 20 ))" "$(( by1 + 7 ))" click 1
poll 6 wait_combo 1 "$today_month"

# --- Escape with the grid focused ends the program -------------------------
read -r cx cy <<< "$(cell_xy "$(cell_of_day "$today_year" "$today_month" "$pick")")"
xdotool mousemove "$cx" "$cy" click 1
poll 5 selected_at before-escape "$cx" "$cy"
xdotool key Escape
gone=1
for _ in $(seq 1 40); do
  if ! kill -0 "$PID" 2>/dev/null; then gone=0; break; fi
  sleep 0.25
done
check "Escape in the grid ends the program" $gone "still running"
end_program "$PID"

# --- A clock outside the calendar's range ----------------------------------
# The program says so in a Vietnamese message box naming the date and the
# range, and ends cleanly when it is answered.
start_program "2050-01-01 10:00:00"
box=""
for _ in $(seq 1 80); do
  probe Oskadel
  box=$(awk -F'\t' '$1 == "#32770" && $6 == 1' "$OUT/probe.txt" | head -1)
  kill -0 "$PID" 2>/dev/null || break
  [ -n "$box" ] && break
  sleep 0.5
done
shot out-of-range
message=$(awk -F'\t' '$1 == "Static" && $14 != ""' "$OUT/probe.txt" | cut -f14 | tr '\n' ' ')
[ -n "$box" ]; check "a clock in 2050 brings up a message box" $? "no box; log: $(head -c 300 "$OUT/program.log")"
grep -q "01/01/2050" <<< "$message" && grep -q "2049" <<< "$message"
check "the message names the date and the range" $? "message '$message'"
xdotool key Return
code=""
for _ in $(seq 1 40); do
  if ! kill -0 "$PID" 2>/dev/null; then wait "$PID"; code=$?; break; fi
  sleep 0.25
done
[ "$code" = 1 ] && ! grep -q "terminate called" "$OUT/program.log"
check "the program then ends cleanly" $? "exit code '$code', log: $(head -c 300 "$OUT/program.log")"
end_program "$PID"

report_checks
