#!/usr/bin/env bash
# Screen readers' view of the real program: starts oskadel.exe under Wine in
# the current X display on a fixed date (8 June 2020, in a short leap fourth
# month), drives it with real input through xdotool, and asks it from another
# process what a screen reader asks (a11y_probe.exe: Active Accessibility
# objects and WinEvents).  Screenshots are kept in ARTIFACTS.
# Usage: a11y.sh OSKADEL_EXE A11Y_PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE=$1 PROBE=$2 ART=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
mkdir -p "$ART"
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

probe() { "$WINE" "$PROBE" "$@" 2>/dev/null | tr -d '\r'; }
field() { echo "$2" | cut -d' ' -f"$1"; }  # field N LINE (space-separated)

# Waits up to 30 s until the grid's table has the name WANT.
wait_grid() {
  for _ in $(seq 1 60); do
    [ "$(probe grid | sed -n 's/^grid 42 //p')" = "$1" ] && return 0
    sleep 0.5
  done
  return 1
}

faketime '2020-06-08 09:00:00' "$WINE" "$EXE" > "$OUT/program.log" 2>&1 &
PID=$!
wait_main_window

wait_grid "Tháng 6 năm 2020"; check "the grid is a table named after the month" $? "$(probe grid | head -1)"
grid=$(probe grid)
[ "$(field 2 "$(echo "$grid" | head -1)")" = 42 ]; check "the table has 42 cells" $? "$grid"
highlight=$(echo "$grid" | sed -n 's/^highlight //p')

# 1 June 2020 is a Monday: a week of May in front, so 8 June is cell 15.
cell15=$(probe cell 15)
[ "$(echo "$cell15" | cut -d" " -f8-)" = "Thứ Hai 08-06-2020, 17 tháng 4 (Thiếu, Nhuận) Năm Canh Tí (Ngày Nhâm Ngọ, tháng Tân Tỵ), Ngày hoàng đạo (Thanh Long)" ]
check "a cell's name is its day in Vietnamese" $? "$cell15"

# A screen reader hears each new focus day: a real click on 10 June (cell 17)
# gives the grid the focus and selects it (the pointer then leaves, so that
# no tooltip covers the cells), the arrows move on, Page Up shows July.
# The listener hears for up to a minute and is ended once the last event
# looked for has come, so a slow machine cannot outlast it.
# It writes straight to a file (no pipe that would hold its lines back).
"$WINE" "$PROBE" listen 60 2>/dev/null > "$OUT/events.raw" &
LISTENER=$!
for _ in $(seq 1 20); do grep -q '^ready' "$OUT/events.raw" 2>/dev/null && break; sleep 0.25; done
# Whether cell N is selected and focused (its state bits 0x2 and 0x4).
chosen() { [ $(( $(field 7 "$(probe cell "$1")") & 0x6 )) -eq 6 ]; }
read -r l t w h <<< "$(field 3-6 "$(probe cell 17)")"
xdotool mousemove $((l + w / 2)) $((t + h / 2)) click 1
poll 10 chosen 17
xdotool mousemove 5 5
xdotool key Right
poll 10 chosen 18
xdotool key Down
poll 10 chosen 25

# The focus day's place is its drawn fill: in the screenshot, the pixels of
# the fill colour around it span exactly its location.
cell25=$(probe cell 25)
read -r l t w h <<< "$(field 3-6 "$cell25")"
drawn_at_location() {
  import -window root "$ART/a11y-keys.png" 2>/dev/null
  # The fill is the highlight colour as the contrast floor draws it (under
  # some schemes not the system colour itself): read it inside the cell's
  # left edge.
  highlight=$(convert "$ART/a11y-keys.png" -crop "1x1+$((l + 2))+$((t + h / 2))" +repage \
          -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info: 2>/dev/null)
  box=$(convert "$ART/a11y-keys.png" -crop "$((w + 8))x$((h + 8))+$((l - 4))+$((t - 4))" +repage \
          -fill black +opaque "rgb($highlight)" -format "%@" info: 2>/dev/null)
  [ "$box" = "${w}x${h}+4+4" ]
}
poll 10 drawn_at_location; check "the location is the drawn cell" $? "highlight at $box, location ${w}x${h} at $l,$t"
chosen 25; check "the cell is selected and focused" $? "$cell25"

# 1 July 2020 is a Wednesday, cell 3.
xdotool key Prior
wait_grid "Tháng 7 năm 2020"; check "Page Up renames the table" $? "$(probe grid | head -1)"
heard_july() { grep -q '^focus 3 ' "$OUT/events.raw"; }
poll 15 heard_july
end_program "$LISTENER"
tr -d '\r' < "$OUT/events.raw" > "$OUT/events.txt"
cp "$OUT/events.txt" "$ART/a11y-events.txt"
grep -qx "focus 18 Thứ Năm 11-06-2020, 20 tháng 4 (Thiếu, Nhuận) Năm Canh Tí (Ngày Ất Dậu, tháng Tân Tỵ), Ngày hắc đạo (Chu Tước)" "$OUT/events.txt" \
  && grep -qx "selection 18 .*" "$OUT/events.txt"
check "Right raises the focus and selection of the next day" $? "$(cat "$OUT/events.txt")"
[ "$(grep '^focus' "$OUT/events.txt" | cut -d' ' -f2 | tr '\n' ' ')" = "17 18 25 3 " ]
check "the focus events follow the click, the keys and the month: 17, 18, 25, 3" $? "$(cat "$OUT/events.txt")"
[ "$(grep '^selection' "$OUT/events.txt" | cut -d' ' -f2 | tr '\n' ' ')" = "17 18 25 3 " ]
check "so do the selection events" $? "$(cat "$OUT/events.txt")"

# The banner's default action jumps back to today.
banner=$(probe banner)
case "$banner" in "banner 08-06-2020,  17 tháng 4 (N"*) r=0 ;; *) r=1 ;; esac
check "the banner's name is its text" $r "$banner"
wait_grid "Tháng 6 năm 2020"; check "the banner's default action shows today's month" $? "$(probe grid | head -1)"
[ "$(probe grid | sed -n 's/^selected //p')" = 15 ]; check "today is the focus day again" $? "$(probe grid)"
import -window root "$ART/a11y-today.png" 2>/dev/null

end_program "$PID"
report_checks
