# What the end-to-end scripts share: counting checks and waiting for the main
# window.  Sourced; the script sets OUT before and reports with report_checks.
fails=0
passes=0

# Every script starts the program as on its first run: no window settings
# left by an earlier script (place, size, span, the notification-area icon).
rm -f "${WINEPREFIX:-/nonexistent}"/drive_c/users/*/AppData/Roaming/Oskadel/cai-dat.ini

# A copy of the program (EXE) in a scratch folder under OUT with an empty
# dates file beside it, which it uses instead of the user's own (its settings
# file goes beside it too): sets APP.
scratch_app() {  # scratch_app EXE
  APP="$OUT/app"
  mkdir -p "$APP"
  cp "$1" "$APP/oskadel.exe"
  printf 'kind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\n' > "$APP/ngay-ky-niem.tsv"
}

check() {  # check NAME CONDITION-RESULT(0/1) DETAIL
  if [ "$2" -eq 0 ]; then passes=$((passes + 1)); echo "ok   $1 [${SECONDS}s]"; else fails=$((fails + 1)); echo "FAIL $1: $3 [${SECONDS}s]"; fi
}

# Runs a check command again every half second, up to $1 seconds, until it
# succeeds (the program may still be busy with the input under a loaded
# machine): every check waits for the state it checks, never a fixed time.
poll() {
  local until=$(( $(date +%s) + $1 )); shift
  while :; do
    "$@" && return 0
    [ "$(date +%s)" -ge "$until" ] && return 1
    sleep 0.5
  done
}

# Waits up to 60 s for the main window and sets `win` to it; ends the script
# when none comes.
wait_main_window() {
  win=""
  for _ in $(seq 1 120); do
    win=$(xdotool search --name "Oskadel 0001 - 2049" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.5
  done
  [ -n "$win" ]; check "the window comes up" $? "no window after 60 s"
  [ -n "$win" ] || exit 1
}

# Ends a program started in the background and what it started, by their
# process ids (faketime and a subshell run the program as their child), and
# waits until they are gone: a copy left running would answer the next start
# in place of a new one.
end_program() {
  local pids=("$1") i=0 kid alive
  while [ "$i" -lt "${#pids[@]}" ]; do
    for kid in $(pgrep -P "${pids[$i]}" 2>/dev/null); do pids+=("$kid"); done
    i=$((i + 1))
  done
  kill "${pids[@]}" 2>/dev/null
  for _ in $(seq 1 40); do
    alive=0
    for kid in "${pids[@]}"; do kill -0 "$kid" 2>/dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.25
  done
  wait "$1" 2>/dev/null
}

# Removes the scratch folder, prints the tally and ends with its verdict.
report_checks() {
  rm -rf "$OUT"
  echo "$passes passed, $fails failed"
  [ "$fails" -eq 0 ]
}
