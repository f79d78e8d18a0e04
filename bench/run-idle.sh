#!/usr/bin/env bash
# Idle cost of Tikomer, in one run. In three states (shown; in the tray with notifications off; in
# the tray with "X minut" and X = 5) it measures, for SECONDS each after a warm-up, the program's
# windows on the program's own timer, the same windows on a literal 1 ms timer, and on the former
# once-a-second scheme. In the tray the three run side by side. Shown, they take turns in four
# rounds, so that each meets the same mix of the machine's other work and none queues for the X
# server behind another that woke at the same instant. It prints the wake-ups a minute of each whole
# process (the kernel's sched_wakeup events for any of its threads, counted by perf), its context
# switches, the threads that switched, CPU, RSS, and, while shown, how long after each second
# boundary the X server got the label's new pixels. The tray state with minutes is measured where
# no multiple of 5 minutes of the uptime falls, so that no notification box opens in it.
# Usage: bench/run-idle.sh [--cores-awake] [SECONDS [STATE...]]   (default 120, all three states)
# --cores-awake runs a busy loop at idle priority on every core, which any woken program preempts
# at once: a core then never sleeps, so what a sleeping core costs to wake (on a virtual machine, a
# halted virtual CPU that its host must run again) leaves the measure, for every timer alike.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
cores_awake=
if [ "${1:-}" = --cores-awake ]; then
  cores_awake=yes
  shift
fi
seconds=${1:-120}
shift || true
pending=("$@")
[ ${#pending[@]} -gt 0 ] || pending=(shown tray-off tray-minutes)
warm_up=10
timers=(program interval-1ms once-a-second)
shown_rounds=4
phase_length=$((seconds + warm_up + 3))
# The span with minutes must lie between two multiples of 5 minutes, past the first minute.
for state in "${pending[@]}"; do
  if [ "$state" = tray-minutes ] && [ "$phase_length" -ge 240 ]; then
    echo "tray-minutes needs SECONDS below $((240 - warm_up - 3)): a longer span would see a box" >&2
    exit 2
  fi
done

cmake --preset qt >/dev/null
cmake --build --preset qt --target tikomer-idle-bench tikomer-damage-lag tikomer-lag-summary \
  tikomer-timerfd-floor >/dev/null
bin=build/qt/bench
out=$(mktemp -d)
pids=()

stop_programs() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
spinners=()
stop_all() {
  stop_programs
  [ ${#spinners[@]} -eq 0 ] || kill "${spinners[@]}" 2>/dev/null || true
  # Outside "set -e": stopping a service reports the signal that ended it.
  desktop_stop || true
}
trap stop_all EXIT
desktop_start
if [ -n "$cores_awake" ]; then
  for _ in $(seq "$(nproc)"); do
    chrt --idle 0 sh -c 'while :; do :; done' &
    spinners+=($!)
  done
fi
source bench/lib/wakeups.sh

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

row() { printf '%-13s %-14s %11s %9s %9s %7s %7s  %-28s %s\n' "$@"; }

# measure STATE SPAN TIMER...: the given timers' programs side by side in one state for SPAN
# seconds; adds what each did to its totals for the state.
measure() {
  local state=$1 span=$2 timer i windows=() lag_pid= counters=()
  shift 2
  local group=("$@")
  for timer in "${group[@]}"; do
    "$bin/tikomer-idle-bench" "$timer" "$state" >"$out/$state-$timer.txt" 2>/dev/null &
    pids+=($!)
  done
  for i in "${!group[@]}"; do
    for _ in $(seq 50); do grep -qs '^window=' "$out/$state-${group[$i]}.txt" && break; sleep 0.1; done
    windows+=("$(sed -n 's/^window=//p' "$out/$state-${group[$i]}.txt")")
  done
  sleep "$warm_up"
  if [ "$state" = shown ]; then
    "$bin/tikomer-damage-lag" "$span" "${windows[@]}" >"$out/lag.txt" &
    lag_pid=$!
  fi
  for i in "${!group[@]}"; do
    count_wakeups "${pids[$i]}" "$span" "$out/span.${group[$i]}.wakeups" &
    counters+=($!)
    threads "${pids[$i]}" >"$out/span.${group[$i]}.0"
  done
  wait "${counters[@]}"
  for i in "${!group[@]}"; do
    threads "${pids[$i]}" >"$out/span.${group[$i]}.1"
    awk '/^VmRSS/ {printf "%.1f\n", $2 / 1024}' /proc/"${pids[$i]}"/status >"$out/$state-${group[$i]}.rss"
  done
  [ -z "$lag_pid" ] || wait "$lag_pid"
  stop_programs
  for i in "${!group[@]}"; do
    timer=${group[$i]}
    awk -F, '$3 == "sched:sched_wakeup" {print $1}' "$out/span.$timer.wakeups" >>"$out/$state-$timer.wakeups"
    # name, voluntary and involuntary switches, CPU nanoseconds of each thread in the span
    paste -d' ' "$out/span.$timer.0" "$out/span.$timer.1" |
      awk '{print $1, $6 - $2, $7 - $3, $8 - $4}' >>"$out/$state-$timer.threads"
    [ -z "$lag_pid" ] || awk -v w="${windows[$i]}" '$1 == w {print $2}' "$out/lag.txt" >>"$out/$state-$timer.lags"
  done
}

# report STATE SECONDS: one row a timer, from its totals over SECONDS measured in the state.
report() {
  local state=$1 total=$2 timer wakeups vol nonvol cpu switched lag
  for timer in "${timers[@]}"; do
    wakeups=$(awk -v t="$total" '{n += $1} END {printf "%.1f\n", n * 60 / t}' "$out/$state-$timer.wakeups")
    read -r vol nonvol cpu switched < <(awk -v t="$total" '
      { V += $2; N += $3; C += $4; s[$1] += $2 + $3 }
      END { for (name in s) if (s[name] > 0) w = w sprintf("%s%s:%d", w == "" ? "" : ",", name, s[name])
            printf "%.1f %.1f %.3f %s\n", V * 60 / t, N * 60 / t, C / t / 1e7, w == "" ? "-" : w }' \
      "$out/$state-$timer.threads")
    lag=
    if [ "$state" = shown ]; then
      lag=$("$bin/tikomer-lag-summary" <"$out/$state-$timer.lags" | lag_text)
    fi
    row "$state" "$timer" "$wakeups" "$vol" "$nonvol" "$cpu" "$(cat "$out/$state-$timer.rss")" "$switched" "$lag"
  done
}

lag_text() {
  sed -n 's/^lag_ms_median=\([^ ]*\) lag_ms_p99=\([^ ]*\) lag_ms_max=\([^ ]*\) seconds_seen=\(.*\)/\1 \/ \2 \/ \3 ms (\4 s)/p'
}

echo "each state ${seconds} s after ${warm_up} s of warm-up; $(nproc) cores${cores_awake:+, kept awake}; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%FT%TZ)"
row state timer wakeups/min vol/min invol/min cpu% rss_MB "threads switched:switches" "label pixels after the second: median / p99 / max"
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
  if [ "$next" = shown ]; then
    span=$((seconds / shown_rounds))
    for _ in $(seq "$shown_rounds"); do
      for timer in "${timers[@]}"; do measure shown "$span" "$timer"; done
    done
    report shown $((span * shown_rounds))
  else
    measure "$next" "$seconds" "${timers[@]}"
    report "$next" "$seconds"
  fi
  remaining=()
  for state in "${pending[@]}"; do [ "$state" = "$next" ] || remaining+=("$state"); done
  pending=("${remaining[@]}")
done
"$bin/tikomer-timerfd-floor" 30 >"$out/timerfd-floor.txt"
floor=$(lag_text <"$out/timerfd-floor.txt")
row - timerfd-floor - - - - - - "$floor"
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
cat <<'NOTE'
program: the program's windows on its own timer. interval-1ms: the same windows on a literal 1 ms
timer. once-a-second: on the former scheme, re-armed for the display's next change after every run
whatever the state. wakeups/min: the kernel woke a thread of the process from sleep (its
sched_wakeup events, counted by perf for the threads there were when the span began; a thread
started later would show among the threads switched). vol/min: voluntary context switches, the
thread went to sleep; invol/min: involuntary ones, it was preempted while it ran, which is no
wake-up. Label pixels: when an X client first heard of new pixels in Form1
after each second boundary (XDamage), so its own wake-up is included. timerfd-floor: a bare
timerfd with no Qt, alone for 30 s: how late this machine wakes at all.
NOTE
