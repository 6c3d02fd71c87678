#!/usr/bin/env bash
# The "Xem ngày" window with real input: starts oskadel.exe under Wine in the
# current X display on a fixed date (8 June 2026), presses Enter on the grid
# through xdotool, reads the window's text back (probe.exe), moves the focus
# day with the window open by a click and a key, and closes it with Escape.
# Screenshots are kept in ARTIFACTS.
# Usage: day_window.sh OSKADEL_EXE PROBE_EXE A11Y_PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE=$1 PROBE=$2 A11Y=$3 ART=$4
mkdir -p "$ART"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

a11y() { "$WINE" "$A11Y" "$@" 2>/dev/null | tr -d '\r'; }
windows() { "$WINE" "$PROBE" 2>/dev/null | tr -d '\r'; }
field() { echo "$2" | cut -d' ' -f"$1"; }  # field N LINE (space-separated)
shot() { import -window root "$ART/day-window-$1.png" 2>/dev/null; }
grid_named() { [ "$(a11y grid | sed -n 's/^grid 42 //p')" = "$1" ]; }
selected_cell() { a11y grid | sed -n 's/^selected //p'; }
window_up() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
window_gone() { ! window_up "$1"; }
# The day window's text (its lines joined by "|"), and the window with the
# keyboard focus.
day_text() { windows | awk -F'\t' '$1 == "Edit" && $6 == 1 && $14 ~ /^Th/ {print $14}' | head -1; }
day_edit() { windows | awk -F'\t' '$1 == "Edit" && $6 == 1 && $14 ~ /^Th/ {print $9}' | head -1; }
focus_window() { windows | awk -F'\t' '$1 == "#focus" {print $3}'; }
grid_window() { windows | awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 {print ($4-$2)*($5-$3) "\t" $9}' | sort -n | tail -2 | head -1 | cut -f2; }
shows_day() { day_text | grep -q "^$1|"; }

xdotool mousemove 0 0
faketime '2026-06-08 09:00:00' "$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
PID=$!
wait_main_window
poll 30 grid_named "Tháng 6 năm 2026"; check "the program shows June 2026" $? "$(a11y grid | head -1)"
grid=$(grid_window)
grid_has_keyboard() { [ "$(focus_window)" = "$grid" ]; }
poll 10 grid_has_keyboard; check "the grid has the keyboard at start" $? "focus $(focus_window), grid $grid"

# --- Enter on the grid opens the window on the focus day ------------------
xdotool key Return
poll 10 window_up "Xem ngày"; check "Enter opens the window 'Xem ngày'" $? "no window"
poll 5 shows_day "Thứ Hai 08-06-2026"
check "it shows today, 8 June 2026" $? "$(day_text)"
text=$(day_text)
for line in "Âm lịch: ngày 23 tháng 4 (thiếu) năm Bính Ngọ" "Ngày Quí Sửu, tháng Quí Tỵ, năm Bính Ngọ" \
            "Ngày hoàng đạo (Ngọc Đường)" "Tuổi xung: Mùi"; do
  grep -qF "|$line|" <<< "$text"; check "it reads '$line'" $? "$text"
done
edit_has_keyboard() { [ "$(focus_window)" = "$(day_edit)" ]; }
poll 5 edit_has_keyboard; check "the window's text has the keyboard" $? "focus $(focus_window), text $(day_edit)"
shot open

# --- The focus day moves with the window open -------------------------------
# 1 June 2026 is a Monday, so a week of May comes first: 9 June is cell 16.
cell=$(a11y cell 16)
read -r l t w h <<< "$(field 3-6 "$cell")"
xdotool mousemove "$(( l + w / 2 ))" "$(( t + h / 2 ))" click 1
poll 5 shows_day "Thứ Ba 09-06-2026"; check "a click on 9 June shows it in the window" $? "$(day_text)"
poll 5 grid_has_keyboard; check "the grid has the keyboard after the click" $? "focus $(focus_window)"
xdotool mousemove 0 0
xdotool key Right
poll 5 shows_day "Thứ Tư 10-06-2026"; check "Right shows 10 June in the window" $? "$(day_text)"
xdotool key Prior
poll 5 shows_day "[^|]*-07-2026"; check "Page Up shows a day of July in the window" $? "$(day_text)"
shot followed

# --- Enter gives the window the keyboard; Escape closes it -----------------
xdotool key Return
poll 5 edit_has_keyboard; check "Enter again gives the window the keyboard" $? "focus $(focus_window)"
xdotool key Escape
poll 5 window_gone "Xem ngày"; check "Escape closes the window" $? "still open"
poll 5 grid_has_keyboard; check "the grid has the keyboard again" $? "focus $(focus_window)"
before=$(selected_cell)
xdotool key Right
moved() { [ "$(selected_cell)" = $(( before + 1 )) ]; }
poll 5 moved; check "Right moves the focus day" $? "selected $(selected_cell), before $before"
kill -0 "$PID" 2>/dev/null; check "the calendar stays open" $? "it ended"
shot closed

end_program "$PID"
report_checks
