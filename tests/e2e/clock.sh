#!/usr/bin/env bash
# Clocks the program cannot use, on the real oskadel.exe under Wine in the
# current X display: a clock before 1601, which Windows cannot read as a
# date (faketime 1582-10-10, 0001-01-01), and one past 2049.  Each start
# must end with exit code 1 after saying why on the standard error (and in
# a message box where a window can be made, answered with Return), never
# with an uncaught error ("terminate called").
# Usage: clock.sh OSKADEL_EXE PROBE_EXE
set -uo pipefail
EXE=$1 PROBE=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
link_tahoma
OUT=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

probe() { "$WINE" "$PROBE" "$@" 2>/dev/null | tr -d '\r' > "$OUT/probe.txt"; }

for clock in "1582-10-10 10:00:00" "0001-01-01 10:00:00" "1600-01-01 10:00:00" "2050-01-01 10:00:00"; do
  faketime "$clock" "$WINE" "$EXE" > "$OUT/stdout.txt" 2> "$OUT/stderr.txt" &
  PID=$!
  code=""
  for _ in $(seq 1 120); do
    if ! kill -0 "$PID" 2>/dev/null; then wait "$PID"; code=$?; break; fi
    probe Oskadel
    # A message box of the program: answer it.
    if awk -F'\t' '$1 == "#32770" && $6 == 1' "$OUT/probe.txt" | grep -q .; then xdotool key Return; fi
    sleep 0.5
  done
  end_program "$PID"
  case "$clock" in
    2050*) said="01/01/2050" ;;
    *) said="trước năm 1601" ;;
  esac
  [ "$code" = 1 ]
  check "a clock at $clock ends the program with exit code 1" $? "exit code '$code'; $(head -c 300 "$OUT/stderr.txt")"
  grep -qF "$said" "$OUT/stderr.txt"
  check "a clock at $clock is explained on the standard error" $? "stderr: $(head -c 300 "$OUT/stderr.txt")"
  ! grep -q "terminate called" "$OUT/stderr.txt" "$OUT/stdout.txt"
  check "a clock at $clock ends without an uncaught error" $? "$(grep -h terminate "$OUT/stderr.txt")"
done

report_checks
