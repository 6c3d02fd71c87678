#!/usr/bin/env bash
# Instruction counts (valgrind's callgrind) of the two workloads, for our
# engine and for the floor: repeatable on a noisy machine, unlike timings.
# Usage: bench/callgrind.sh   (after cmake --build --preset native)
set -euo pipefail
BENCH="$(cd "$(dirname "$0")/.." && pwd)/build/native/bench/engine_bench"
for name in W1_Engine W1_Floor W2_Engine W2_Floor; do
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="*${name}*" \
    "$BENCH" --benchmark_filter="^${name}\$" --benchmark_min_time=0 --benchmark_repetitions=1 >/dev/null 2>&1
  total=$(grep -E '^(summary|totals):' "$out" | head -1 | awk '{print $2}')
  case $name in W1_*) per=$((total / 54787)); unit=day ;; *) per=$((total / 1800)); unit=grid ;; esac
  printf '%-10s %14d instructions  %8d per %s\n' "$name" "$total" "$per" "$unit"
  rm -f "$out"
done
