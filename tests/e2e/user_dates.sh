#!/usr/bin/env bash
# End to end, the user's own dates: the real oskadel.exe under Wine in the
# current X display, driven with real input (xdotool), its clock fixed at
# 8 June 2026 (faketime).  The dialog is opened from the grid's pop-up menu, a
# lunar date is added with the keyboard alone, its mark and its words (the
# cell's accessible name, as its tooltip says them) are checked on the grid,
# the program is started again and finds it, then reminds of it near the day,
# and the export is read back by a real iCalendar parser (python3-icalendar).
# The program runs from a scratch folder with a store file beside it, which
# it uses instead of the user's own.
# Usage: user_dates.sh OSKADEL_EXE PROBE_EXE A11Y_PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE_SRC=$1 PROBE=$2 A11Y=$3 ART=$4
WINE=/usr/lib/wine/wine64
mkdir -p "$ART"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

scratch_app "$EXE_SRC"
STORE="$APP/ngay-ky-niem.tsv"

probe() { "$WINE" "$PROBE" "$@" 2>/dev/null | tr -d '\r' > "$OUT/probe.txt"; }
a11y() { "$WINE" "$A11Y" "$@" 2>/dev/null | tr -d '\r'; }
field() { cut -f"$1" <<< "$2"; }
# The first visible window of class $1 whose Unicode text is $2.
line_of() { awk -F'\t' -v c="$1" -v t="$2" '$1 == c && $6 == 1 && $14 == t' "$OUT/probe.txt" | head -1; }
focus_class() { awk -F'\t' '$1 == "#focus" {print $2}' "$OUT/probe.txt"; }
shot() { import -window root "$ART/e2e-dates-$1.png" 2>/dev/null; }
# The grid (the larger of the window's visible pictures) has the keyboard.
grid_ready() { probe; [ "$(focus_class)" = "OskadelPicture" ]; }
menu_shown() { probe; awk -F'\t' '$1 == "#32768" && $6 == 1 {f = 1} END {exit !f}' "$OUT/probe.txt"; }
dialog_open() { probe; [ -n "$(line_of OskadelForm "$1")" ]; }
dialog_closed() { probe; [ -z "$(line_of OskadelForm "$1")" ]; }
# Pixels of the user's-date mark's purple (128,0,160) in screenshot $1's rectangle W H X Y.
violet() {
  convert "$ART/e2e-dates-$1.png" -crop "$2x$3+$4+$5" -depth 8 txt:- 2>/dev/null | tail -n +2 | grep -c "(128,0,160)"
}

LIST="Ngày giỗ và ngày kỷ niệm"
ENTRY="Thêm ngày"

start_program() {  # start_program CLOCK: starts the copy, sets PID, waits for its window
  xdotool mousemove 0 0
  (cd "$APP" && faketime "$1" "$WINE" "$APP/oskadel.exe" > "$OUT/program.log" 2>&1) &
  PID=$!
  wait_main_window
  poll 20 grid_ready
  read -r gx1 gy1 gx2 gy2 <<< "$(awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 {print ($4-$2)*($5-$3) "\t" $2 " " $3 " " $4 " " $5}' "$OUT/probe.txt" | sort -n | tail -2 | head -1 | cut -f2)"
  cw=$(( (gx2 - gx1 - 2) / 7 )); ch=$(( (gy2 - gy1 - 26) / 6 ))
}
# Escape takes away what is open over the grid (a reminder, a tip), then a
# second one with the grid focused ends the program.
stop_program() {
  xdotool key Escape
  poll 5 grid_ready
  xdotool key Escape
  for _ in $(seq 1 40); do kill -0 "$PID" 2>/dev/null || break; sleep 0.25; done
  end_program "$PID"
}
# The top right corner of grid cell i (11 x 11 pixels), screen pixels: W H X Y.
corner_of() {
  local c=$(( ($1 - 1) % 7 )) r=$(( ($1 - 1) / 7 ))
  echo "11 11 $(( gx1 + (c + 1) * cw - 10 )) $(( gy1 + 26 + r * ch + 1 ))"
}
centre_of() {
  local c=$(( ($1 - 1) % 7 )) r=$(( ($1 - 1) / 7 ))
  echo "$(( gx1 + c * cw + cw / 2 )) $(( gy1 + 26 + r * ch + ch / 2 ))"
}

# June 2026 starts on a Monday, so a whole week of May comes first: 29 June,
# the 15th of the 5th lunar month, is cell 36.
CELL=36

# --- Add a lunar date with the keyboard, from the pop-up menu --------------
start_program "2026-06-08 10:00:00"
read -r x y <<< "$(centre_of $CELL)"
xdotool mousemove "$x" "$y" click 3
poll 10 menu_shown; check "the right button opens the pop-up menu" $? "no menu"
xdotool key Down Down Down Down Return  # the menu's fourth entry, after "Xem ngày...", "Đến ngày..." and "Các phím và ký hiệu"
poll 10 dialog_open "$LIST"; check "the pop-up menu opens the dialog" $? "no dialog"
shot dialog-empty
xdotool key alt+t  # Thêm...
poll 10 dialog_open "$ENTRY"; check "Alt+T opens the form of a new date" $? "no form"
xdotool type --delay 60 "Ong noi"
xdotool key alt+h Up                        # Lịch: âm lịch
xdotool key alt+g End BackSpace BackSpace   # Ngày
xdotool type --delay 60 "15"
xdotool key alt+n End BackSpace BackSpace   # Tháng
xdotool type --delay 60 "5"
xdotool key alt+m                           # Năm
xdotool type --delay 60 "2014"
xdotool key Return
poll 10 dialog_closed "$ENTRY"; check "Enter confirms the form" $? "form still open"
saved() { grep -qP '^gio\tam\t15\t5\t0\t2014\tOng noi\t' "$STORE"; }
poll 10 saved; check "the date is in the store file" $? "$(cat "$STORE")"
shot dialog-one
xdotool key Escape
poll 10 dialog_closed "$LIST"; check "Escape closes the dialog" $? "still open"
probe
[ "$(focus_class)" = "OskadelPicture" ]; check "the grid has the focus again" $? "focus on $(focus_class)"

# --- On the grid: the mark, and the words a screen reader and the tip give --
read -r w h cx cy <<< "$(corner_of $CELL)"
marked() { shot "$1"; [ "$(violet "$1" "$w" "$h" "$cx" "$cy")" -ge 6 ]; }
poll 10 marked grid; check "the day has its corner mark" $? "$(violet grid "$w" "$h" "$cx" "$cy") violet pixels"
read -r w h cx cy <<< "$(corner_of $((CELL - 1)))"
[ "$(violet grid "$w" "$h" "$cx" "$cy")" -eq 0 ]; check "the day before has none" $? "violet there"
name=$(a11y cell $CELL)
grep -q "Ong noi (lần thứ 12)" <<< "$name"; check "the cell's name has the date's line" $? "'$name'"
read -r x y <<< "$(centre_of $CELL)"
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool mousemove "$((x + 2))" "$y"
# The day's tip: visible, its text (TCVN3, read back as Vietnamese) ends
# with the date's line under the day's own lines.
tip_text() { awk -F'\t' '$1 == "tooltips_class32" && $6 == 1 {print $8}' "$OUT/probe.txt" | head -1; }
tip_up() { probe; grep -q "15 tháng 5 .*|Ong noi (lần thứ 12)$" <<< "$(tip_text)"; }
poll 8 tip_up; check "the day's tip comes up with the date's line" $? "tip: '$(tip_text)'"
shot tip
xdotool mousemove 0 0
stop_program

# --- Started again, the program finds the date; near the day it reminds ---
start_program "2026-06-08 10:00:00"
read -r w h cx cy <<< "$(corner_of $CELL)"
poll 10 marked again; check "after a restart the mark is there" $? "no mark"
stop_program

# The balloon is the tooltip window that names the date and the days left.
# Wine may put the pointer in the screen's middle when the program starts,
# over the grid, so the day tooltip can show beside it.
REMINDER="Ong noi (lần thứ 12): còn 3 ngày"
balloon_up() { probe; balloon=$(awk -F'\t' -v t="$REMINDER" '$1 == "tooltips_class32" && $6 == 1 && $14 == t {print $9}' "$OUT/probe.txt" | head -1); [ -n "$balloon" ]; }
start_program "2026-06-26 10:00:00"
poll 8 balloon_up; check "three days ahead the reminder shows" $? "no balloon"
shot reminder
# It hangs from the banner (the lowest of the window's pictures), whose words stay uncovered.
banner_bottom=$(awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 {print $3 "\t" $5}' "$OUT/probe.txt" | sort -n | tail -1 | cut -f2)
balloon_top=$(awk -F'\t' -v t="$REMINDER" '$1 == "tooltips_class32" && $6 == 1 && $14 == t {print $3}' "$OUT/probe.txt" | head -1)
[ "${balloon_top:-0}" -ge $(( ${banner_bottom:-0} - 2 )) ]
check "the reminder hangs from the banner, leaving its words readable" $? "balloon top $balloon_top, banner bottom $banner_bottom"
probe
[ "$(focus_class)" = "OskadelPicture" ]; check "the reminder leaves the focus on the grid" $? "focus on $(focus_class)"
xdotool key Escape
balloon_down() { probe; ! awk -F'\t' -v w="$balloon" '$9 == w && $6 == 1' "$OUT/probe.txt" | grep -q .; }
poll 10 balloon_down; check "Escape takes the reminder away" $? "still there"
kill -0 "$PID" 2>/dev/null; check "and leaves the program running" $? "gone"

# --- Export, read back by a real iCalendar parser ---------------------------
xdotool key ctrl+k
poll 10 dialog_open "$LIST"; check "Ctrl+K opens the dialog" $? "no dialog"
xdotool key alt+i
poll 10 dialog_open "Xuất ra tệp .ics"; check "Alt+I opens the export" $? "no export dialog"
xdotool key Return
save_open() { probe; awk -F'\t' '$1 == "#32770" && $6 == 1' "$OUT/probe.txt" | grep -q .; }
poll 15 save_open; check "the standard save dialog asks where" $? "none"
ICS="$OUT/dates.ics"
# The file name field of the save dialog has the keyboard.
name_field() { probe; [ "$(focus_class)" = "Edit" ]; }
poll 10 name_field
xdotool key End shift+Home  # over the name the dialog proposes
xdotool type --delay 40 "Z:${ICS//\//\\}"
xdotool key Return
poll 15 test -s "$ICS"; check "the file is written" $? "no file"
/usr/bin/python3 - "$ICS" <<'EOF'
import sys, icalendar
raw = open(sys.argv[1], 'rb').read()
lines = raw.split(b'\r\n')
assert raw.endswith(b'\r\n') and all(b'\n' not in l and len(l) <= 75 for l in lines), 'not CR LF lines of 75 octets'
cal = icalendar.Calendar.from_ical(raw)
for c in cal.walk():
    assert not c.errors, (c.name, c.errors)
events = [e for e in cal.walk('VEVENT') if str(e.get('SUMMARY')).startswith('Ong noi')]
events.sort(key=lambda e: e.decoded('DTSTART'))
# 15/5 lunar of 2026 to 2036: one a year, the first 29 June 2026, the 12th
# since the year of death 2014.
assert len(events) == 11, [str(e.decoded('DTSTART')) for e in events]
assert str(events[0].decoded('DTSTART')) == '2026-06-29', events[0].decoded('DTSTART')
for n, e in enumerate(events):
    assert str(e['SUMMARY']) == 'Ong noi (lần thứ %d)' % (12 + n), str(e['SUMMARY'])
    assert str(e['DESCRIPTION']).startswith('Âm lịch: ngày 15 tháng 5 năm '), str(e['DESCRIPTION'])
assert str(events[0]['DESCRIPTION']) == 'Âm lịch: ngày 15 tháng 5 năm Bính Ngọ.', str(events[0]['DESCRIPTION'])
assert len({str(e['UID']) for e in events}) == 11, 'UIDs repeat'
EOF
check "the parser reads one event a year from 29 June 2026, with its title and lunar date" $? "see above"
stop_program

report_checks
