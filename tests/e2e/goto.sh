#!/usr/bin/env bash
# Going to a typed day, copying it and the keys list, with real input: starts
# oskadel.exe under Wine in the current X display on a fixed date (8 June
# 2026), types into its dialogs through xdotool, and reads back what a
# screen reader gets (a11y_probe.exe), the windows and the clipboard
# (probe.exe) and the screen's pixels.  Screenshots are kept in ARTIFACTS.
# Usage: goto.sh OSKADEL_EXE PROBE_EXE A11Y_PROBE_EXE ARTIFACTS_DIR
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
shot() { import -window root "$ART/goto-$1.png" 2>/dev/null; }
grid_named() { [ "$(a11y grid | sed -n 's/^grid 42 //p')" = "$1" ]; }
selected_cell() { a11y grid | sed -n 's/^selected //p'; }
window_up() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
window_gone() { ! window_up "$1"; }
# The grid's window and the window with the keyboard focus, from probe.exe.
grid_window() { windows | awk -F'\t' '$1 == "OskadelPicture" && $6 == 1 {print ($4-$2)*($5-$3) "\t" $9}' | sort -n | tail -2 | head -1 | cut -f2; }
focus_window() { windows | awk -F'\t' '$1 == "#focus" {print $3}'; }
# Pixels of the highlight colour in a cell's rectangle of a screenshot.
highlight_box() {  # highlight_box SHOT L T W H RGB
  convert "$ART/goto-$1.png" -crop "$(( $4 + 8 ))x$(( $5 + 8 ))+$(( $2 - 4 ))+$(( $3 - 4 ))" +repage \
    -fill black +opaque "rgb($6)" -format "%@" info: 2>/dev/null
}

xdotool mousemove 0 0
faketime '2026-06-08 09:00:00' "$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
PID=$!
wait_main_window
poll 30 grid_named "Tháng 6 năm 2026"; check "the program shows June 2026" $? "$(a11y grid | head -1)"
grid=$(grid_window)

# --- Ctrl+G, a lunar date, Enter -------------------------------------------
xdotool key ctrl+g
poll 10 window_up "Đến ngày"; check "Ctrl+G opens the dialog" $? "no window 'Đến ngày'"
# Typed once the dialog has the keyboard.
dialog_focused() { [ "$(xdotool getwindowname "$(xdotool getwindowfocus)" 2>/dev/null)" = "Đến ngày" ]; }
poll 5 dialog_focused
xdotool key Tab
xdotool type --delay 60 "15/4n/2020"
answered() {
  dialog_text=$(windows | awk -F'\t' '$1 == "Static" && $6 == 1 {print $14}')
  grep -qx "Dương lịch: 06-06-2020" <<< "$dialog_text" && grep -qx "Thứ Bảy, đã qua 2.193 ngày" <<< "$dialog_text"
}
poll 5 answered
shot dialog
check "the dialog shows the solar date and the distance as the date is typed" $? "$dialog_text"
xdotool key Return
poll 10 grid_named "Tháng 6 năm 2020"; check "Enter shows June 2020" $? "$(a11y grid | head -1)"
poll 5 window_gone "Đến ngày"; check "Enter closes the dialog" $? "still open"
# 1 June 2020 is a Monday: a week of May in front, so 6 June is cell 13.
[ "$(selected_cell)" = 13 ]; check "6 June 2020 is the focus day" $? "selected $(selected_cell)"
cell=$(a11y cell 13)
[ $(( $(field 7 "$cell") & 0x6 )) -eq 6 ]; check "its cell is selected and has the accessible focus" $? "$cell"
grid_has_keyboard() { [ "$(focus_window)" = "$grid" ]; }
poll 5 grid_has_keyboard; check "the grid has the keyboard after the dialog" $? "focus $(focus_window), grid $grid"
xdotool mousemove 0 0
read -r l t w h <<< "$(field 3-6 "$cell")"
# The fill is the highlight colour as the contrast floor draws it (under some
# schemes not the system colour itself): read it inside the cell's left edge.
# Only the selected cell has it, so its pixels must span exactly the cell.
cell_drawn() {
  shot went
  highlight=$(convert "$ART/goto-went.png" -crop "1x1+$((l + 2))+$((t + h / 2))" +repage \
          -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info: 2>/dev/null)
  box=$(highlight_box went "$l" "$t" "$w" "$h" "$highlight")
  [ "$box" = "${w}x${h}+4+4" ]
}
poll 5 cell_drawn; check "the screen shows the cell in the focus day's colour" $? "highlight at $box, cell ${w}x${h} at $l,$t"

# --- Ctrl+C: the focus day's tooltip on the clipboard ----------------------
xdotool key ctrl+c
printf 'Thứ Bảy 06-06-2020\r\n15 tháng 4 (Thiếu, Nhuận) Năm Canh Tí\r\n(Ngày Canh Thìn, tháng Tân Tỵ)' > "$OUT/want.txt"
# (the day's events, if any, follow on lines of their own)
copied() {
  "$WINE" "$PROBE" clipboard > "$OUT/clip.txt" 2>/dev/null
  cmp -s -n "$(stat -c %s "$OUT/want.txt")" "$OUT/clip.txt" "$OUT/want.txt"
}
poll 5 copied
check "Ctrl+C puts the day's tooltip on the clipboard in Unicode" $? "clipboard: $(od -c "$OUT/clip.txt" | head -5)"

# --- F1: the keys; Escape gives the keyboard back to the grid ------------
xdotool key F1
poll 10 window_up "Các phím và ký hiệu"; check "F1 opens the list of keys" $? "no window 'Các phím và ký hiệu'"
keys_listed() {
  keys_text=$(windows | awk -F'\t' '$1 == "Static" && $6 == 1 {print $14}')
  grep -qx "Ctrl+G" <<< "$keys_text" && grep -qx "Đến một ngày dương lịch hoặc âm lịch" <<< "$keys_text"
}
poll 5 keys_listed
shot keys
check "the list names the keys in Vietnamese" $? "$keys_text"
xdotool key Escape
poll 5 window_gone "Các phím và ký hiệu"; check "Escape closes the list" $? "still open"
xdotool key Right
moved() { [ "$(selected_cell)" = 14 ]; }
poll 5 moved; check "the keyboard is back in the grid: Right moves the focus day" $? "selected $(selected_cell)"

end_program "$PID"
report_checks
