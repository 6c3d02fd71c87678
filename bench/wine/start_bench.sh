#!/usr/bin/env bash
# Start to window shown under Wine: the processor time (user + system, all
# threads) the program has used when its window first shows, against the same
# for a trivial window with a combo box and a tooltip (start_probe.exe),
# alternating the two, in one run.  Prints the medians and their ratio.
# Usage (in Xvfb with the project's Wine environment, see scripts/test.sh):
#   bench/wine/start_bench.sh build/win64/oskadel.exe build/win64/start_probe.exe [rounds]
set -uo pipefail
EXE=$1 PROBE=$2 ROUNDS=${3:-7}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

# Starts an exe, waits until a visible window of that title shows, prints the
# process's processor time in ms at that moment, and closes the program.
cpu_to_shown() {
  local exe=$1 title=$2 pid win stat
  "$WINE" "$exe" >/dev/null 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 3000); do
    win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.01
  done
  # The scheduler's run time of every thread, in nanoseconds: the tick
  # counts of /proc/PID/stat are 10 ms coarse.
  ns=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}')
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -n "$win" ] || { echo "no window: $exe" >&2; echo 0; return; }
  echo $(( ns / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The pointer rests in a corner, away from where either window shows, so
# that neither program starts with the pointer over one of its controls.
xdotool mousemove 0 0
cpu_to_shown "$PROBE" "Start probe" >/dev/null   # warm the caches once
ours=() probes=()
for _ in $(seq 1 "$ROUNDS"); do
  ours+=("$(cpu_to_shown "$EXE" "Oskadel")")
  probes+=("$(cpu_to_shown "$PROBE" "Start probe")")
done
o=$(printf '%s\n' "${ours[@]}" | median)
p=$(printf '%s\n' "${probes[@]}" | median)
echo "processor time to window shown, median of $ROUNDS: oskadel ${o} ms, trivial window ${p} ms, ratio $(awk -v o="$o" -v p="$p" 'BEGIN {printf "%.2f", o / p}')"
echo "  oskadel: ${ours[*]}"
echo "  trivial: ${probes[*]}"
