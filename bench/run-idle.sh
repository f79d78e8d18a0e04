#!/usr/bin/env bash
# Idle cost of Tikomer, in one run. In three states (shown; in the tray with notifications off; in
# the tray with "X minut" and X = 5) it runs side by side, for SECONDS each after a warm-up: the
# program's windows on the program's own timer, the same windows on a literal 1 ms timer, and on
# the former once-a-second scheme. It prints the wake-ups a minute of each whole process (context
# switches of all its threads), the threads that woke, CPU, RSS, and, while shown, how long after
# each second boundary the X server got the label's new pixels. The tray state with minutes is measured
# where no multiple of 5 minutes of the uptime falls, so that no notification box opens in it.
# Usage: bench/run-idle.sh [SECONDS [STATE...]]   (default 120, and all three states)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
seconds=${1:-120}
shift || true
pending=("$@")
[ ${#pending[@]} -gt 0 ] || pending=(shown tray-off tray-minutes)
warm_up=10
timers=(program interval-1ms once-a-second)

cmake --preset qt >/dev/null
cmake --build --preset qt --target tikomer-idle-bench tikomer-damage-lag tikomer-timerfd-floor >/dev/null
bin=build/qt/bench
out=$(mktemp -d)
pids=()

stop_programs() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
stop_all() {
  stop_programs
  # Outside "set -e": stopping a service reports the signal that ended it.
  desktop_stop || true
}
trap stop_all EXIT
desktop_start

# Per thread: name, voluntary and nonvoluntary context switches, CPU nanoseconds.
threads() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s %s\n' "$(tr ' ' _ <"$task/comm")" \
      "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")" \
      "$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$task/status")" \
      "$(awk '{print $1}' "$task/schedstat")"
  done
}

# Seconds until a span of $1 seconds lies in minutes 1 to 4 of a five-minute block of the uptime.
wait_for_no_box() {
  awk -v d="$1" '{p = $1 % 300; if (p >= 60 && p + d < 300) print 0; else if (p < 60) print int(61 - p); else print int(361 - p)}' /proc/uptime
}

row() { printf '%-13s %-14s %12s %9s %9s %7s %7s  %-28s %s\n' "$@"; }

# measure STATE: the three timers side by side in one state.
measure() {
  local state=$1 timer pid i window windows=() lag_pid=
  for timer in "${timers[@]}"; do
    "$bin/tikomer-idle-bench" "$timer" "$state" >"$out/$state-$timer.txt" 2>/dev/null &
    pids+=($!)
  done
  for i in 0 1 2; do
    for _ in $(seq 50); do grep -qs '^window=' "$out/$state-${timers[$i]}.txt" && break; sleep 0.1; done
    windows+=("$(sed -n 's/^window=//p' "$out/$state-${timers[$i]}.txt")")
  done
  sleep "$warm_up"
  if [ "$state" = shown ]; then
    "$bin/tikomer-damage-lag" "$seconds" "${windows[@]}" >"$out/lag.txt" &
    lag_pid=$!
  fi
  for i in 0 1 2; do threads "${pids[$i]}" >"$out/$state-${timers[$i]}.0"; done
  sleep "$seconds"
  for i in 0 1 2; do
    threads "${pids[$i]}" >"$out/$state-${timers[$i]}.1"
    awk '/^VmRSS/ {printf "%.1f\n", $2 / 1024}' /proc/"${pids[$i]}"/status >"$out/$state-${timers[$i]}.rss"
  done
  [ -z "$lag_pid" ] || wait "$lag_pid"
  stop_programs
  for i in 0 1 2; do
    paste -d' ' "$out/$state-${timers[$i]}.0" "$out/$state-${timers[$i]}.1" >"$out/$state-${timers[$i]}.d"
    read -r all vol nonvol cpu woke < <(awk -v t="$seconds" '
      { v = $6 - $2; n = $7 - $3; c += $8 - $4; V += v; N += n
        if (v + n > 0) w = w sprintf("%s%s:%d", w == "" ? "" : ",", $1, v + n) }
      END { printf "%.1f %.1f %.1f %.3f %s\n", (V + N) * 60 / t, V * 60 / t, N * 60 / t,
                   c / t / 1e7, w == "" ? "-" : w }' "$out/$state-${timers[$i]}.d")
    lag=
    if [ "$state" = shown ]; then
      window=${windows[$i]}
      lag=$(sed -n "s/^window=$window lag_ms_median=\([^ ]*\) lag_ms_p99=\([^ ]*\) lag_ms_max=\([^ ]*\) seconds_seen=\(.*\)/\1 \/ \2 \/ \3 ms (\4 s)/p" "$out/lag.txt")
    fi
    row "$state" "${timers[$i]}" "$all" "$vol" "$nonvol" "$cpu" "$(cat "$out/$state-${timers[$i]}.rss")" "$woke" "$lag"
  done
}

echo "each state ${seconds} s after ${warm_up} s of warm-up; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%FT%TZ)"
row state timer wakeups/min vol/min invol/min cpu% rss_MB "threads that woke:switches" "label pixels after the second: median / p99 / max"
phase_length=$((seconds + warm_up + 3))
while [ ${#pending[@]} -gt 0 ]; do
  next=
  for state in "${pending[@]}"; do
    if [ "$state" != tray-minutes ] || [ "$(wait_for_no_box "$phase_length")" = 0 ]; then
      next=$state
      break
    fi
  done
  if [ -z "$next" ]; then
    sleep "$(wait_for_no_box "$phase_length")"
    next=tray-minutes
  fi
  measure "$next"
  remaining=()
  for state in "${pending[@]}"; do [ "$state" = "$next" ] || remaining+=("$state"); done
  pending=("${remaining[@]}")
done
"$bin/tikomer-timerfd-floor" 30 >"$out/timerfd-floor.txt"
floor=$(sed -n 's/^lag_ms_median=\([^ ]*\) lag_ms_p99=\([^ ]*\) lag_ms_max=\([^ ]*\) seconds_seen=\(.*\)/\1 \/ \2 \/ \3 ms (\4 s)/p' "$out/timerfd-floor.txt")
row - timerfd-floor - - - - - - "$floor"
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
cat <<'NOTE'
program: the program's windows on its own timer. interval-1ms: the same windows on a literal 1 ms
timer. once-a-second: on the former scheme, re-armed for the display's next change after every run
whatever the state. wakeups/min: voluntary (vol) plus involuntary (invol, preempted while running)
context switches of all threads. Label pixels: when an X client first heard of new pixels in Form1
after each second boundary (XDamage), so its own wake-up is included. timerfd-floor: a bare
timerfd with no Qt, alone for 30 s: how late this machine wakes at all.
NOTE
