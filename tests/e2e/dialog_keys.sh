#!/usr/bin/env bash
# The dialogs as Windows dialogs, with real input (xdotool) on the real
# program under Wine, its clock at 14 December 2026 (faketime): "Thêm" in the
# list of the user's dates starts a giỗ on today's lunar date and switching
# the calendar converts the date shown; Tab into a full field selects its
# text, so that typing replaces it; Enter on a focused "Huỷ" closes the export
# without asking for a file; F1 lists Ctrl+K, Insert and the corner marks.
# Usage: dialog_keys.sh OSKADEL_EXE PROBE_EXE ARTIFACTS_DIR
set -uo pipefail
EXE_SRC=$1 PROBE=$2 ART=$3
mkdir -p "$ART"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

scratch_app "$EXE_SRC"

probe() { "$WINE" "$PROBE" 2>/dev/null | tr -d '\r' > "$OUT/probe.txt"; }
shot() { import -window root "$ART/e2e-dialog-keys-$1.png" 2>/dev/null; }
# Columns of the probe: 1 class, 2-5 rectangle, 6 visible, 14 Unicode text.
form_up() { probe; awk -F'\t' -v t="$1" '$1 == "OskadelForm" && $6 == 1 && $14 == t' "$OUT/probe.txt" | grep -q .; }
form_gone() { ! form_up "$1"; }
# The texts of the visible edit fields inside the form captioned $1, left
# to right within each row, rows top to bottom, joined by "|".
fields_of() {
  awk -F'\t' -v t="$1" '
    $1 == "OskadelForm" && $6 == 1 && $14 == t { l = $2; tp = $3; r = $4; b = $5 }
    $1 == "Edit" && $6 == 1 { n++; x[n] = $2; y[n] = $3; x2[n] = $4; y2[n] = $5; s[n] = $14 }
    END { for (i = 1; i <= n; i++) if (x[i] >= l && x2[i] <= r && y[i] >= tp && y2[i] <= b) print y[i] "\t" x[i] "\t" s[i] }
  ' "$OUT/probe.txt" | sort -n -k1,1 -k2,2 | cut -f3 | paste -sd'|'
}
fields_are() { probe; [ "$(fields_of "$1")" = "$2" ]; }
save_dialog_up() { probe; awk -F'\t' '$1 == "#32770" && $6 == 1' "$OUT/probe.txt" | grep -q .; }

LIST="Ngày giỗ và ngày kỷ niệm"
ENTRY="Thêm ngày"
EXPORT="Xuất ra tệp .ics"
KEYS="Các phím và ký hiệu"

xdotool mousemove 0 0
(cd "$APP" && faketime "2026-12-14 10:00:00" "$WINE" "$APP/oskadel.exe" > "$OUT/program.log" 2>&1) &
PID=$!
wait_main_window
sleep 2

# --- A new giỗ: lunar, today's lunar date; switching converts it -----------
xdotool key ctrl+k
poll 10 form_up "$LIST"; check "Ctrl+K opens the list" $? "no list"
xdotool key alt+t
poll 10 form_up "$ENTRY"; check "Alt+T opens the form of a new date" $? "no form"
# Name | Day Month | Year | Note: 14 December 2026 is the 6th of the 11th lunar month.
poll 5 fields_are "$ENTRY" "|6|11||"; check "a new date starts on today's lunar date" $? "fields $(fields_of "$ENTRY")"
shot new-date
xdotool key alt+h Down  # Lịch: dương lịch
poll 5 fields_are "$ENTRY" "|14|12||"; check "switching to dương lịch shows the solar date" $? "fields $(fields_of "$ENTRY")"
xdotool key Up  # back to âm lịch
poll 5 fields_are "$ENTRY" "|6|11||"; check "and back to âm lịch the lunar date" $? "fields $(fields_of "$ENTRY")"

# --- Tab into the full day field, then a digit replaces its text ------------
xdotool key Tab
xdotool type --delay 80 "7"
poll 5 fields_are "$ENTRY" "|7|11||"; check "Tab into the day field, then 7: the field holds 7" $? "fields $(fields_of "$ENTRY")"
xdotool key Escape
poll 10 form_gone "$ENTRY"; check "Escape closes the form" $? "still open"

# --- Enter on a focused Huỷ closes the export, no file asked for ------------
xdotool key alt+i
poll 10 form_up "$EXPORT"; check "Alt+I opens the export" $? "no export dialog"
# From the first year: the last year, the festivals box, Xuất..., Huỷ.
xdotool key Tab Tab Tab Tab
sleep 0.5
shot export-cancel-focused
xdotool key Return
poll 10 form_gone "$EXPORT"; check "Enter on the focused Huỷ closes the export dialog" $? "still open"
sleep 1
! save_dialog_up; check "and asks for no file" $? "the save dialog came up"
! ls "$APP"/*.ics >/dev/null 2>&1; check "and writes none" $? "$(ls "$APP")"
if save_dialog_up; then xdotool key Escape; sleep 1; fi
xdotool key Escape
poll 10 form_gone "$LIST"; check "Escape closes the list" $? "still open"

# --- F1: every key, and the corner marks with their meanings ----------------
xdotool key F1
poll 10 form_up "$KEYS"; check "F1 opens \"$KEYS\"" $? "no keys list"
texts() { probe; awk -F'\t' '$1 == "Static" && $6 == 1 {print $14}' "$OUT/probe.txt"; }
listed() { local all; all=$(texts); for t in "$@"; do grep -qxF "$t" <<< "$all" || return 1; done; }
poll 5 listed "Ctrl+K" "Insert" "Ký hiệu ở góc ô ngày" "Ngày nghỉ lễ" "Ngày lễ, tết, ngày kỷ niệm" "Tiết khí" \
  "Ngày giỗ, ngày kỷ niệm của bạn (Ctrl+K)"
check "the list names Ctrl+K, Insert and the four marks" $? "$(texts | paste -sd'|')"
shot keys
xdotool key Escape
poll 10 form_gone "$KEYS"; check "Escape closes the keys list" $? "still open"

xdotool key Escape
for _ in $(seq 1 40); do kill -0 "$PID" 2>/dev/null || break; sleep 0.25; done
end_program "$PID"
report_checks
