#!/usr/bin/env bash
# Idle cost of Tikomer: wake-ups a second of the whole process, CPU, RSS, and the label's lag after
# each second boundary, for the program and, in the same run, for the same windows driven by a
# literal 1 ms timer. Each runs alone, one after the other, so that none wakes at another's second
# boundary. Usage: bench/run-idle.sh [SECONDS]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/desktop-session.sh
seconds=${1:-20}
warm_up=3

cmake --preset qt >/dev/null
cmake --build --preset qt --target tikomer tikomer-idle-bench tikomer-timerfd-floor >/dev/null
bin=build/qt
out=$(mktemp -d)
pid=

stop_all() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  # Outside "set -e": stopping a service reports the signal that ended it.
  desktop_stop || true
}
trap stop_all EXIT
desktop_start

# Context switches and CPU nanoseconds, summed over every thread of the process.
switches() {
  cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {printf "%.0f\n", n}'
}
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%.0f\n", n}'; }

# The lag figures a program printed, or dashes.
lag_columns() {
  if [[ "$(cat "$1")" =~ lag_ms_median=([0-9.]+)\ lag_ms_p99=([0-9.]+)\ lag_ms_max=([0-9.]+)\ seconds_seen=([0-9]+) ]]; then
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
  else
    echo "- - - -"
  fi
}

row() { printf '%-16s %10s %8s %7s %7s %11s %11s %11s %8s\n' "$@"; }

# measure NAME COMMAND...: runs the program idle, then ends it with SIGTERM.
measure() {
  local name=$1 s0 c0 s1 c1 rss pss
  shift
  "$@" >"$out/$name.txt" 2>/dev/null &
  pid=$!
  sleep "$warm_up"
  s0=$(switches "$pid")
  c0=$(cpu_ns "$pid")
  sleep "$seconds"
  s1=$(switches "$pid")
  c1=$(cpu_ns "$pid")
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)
  pss=$(awk '/^Pss:/ {print $2}' /proc/"$pid"/smaps_rollup)
  kill -TERM "$pid"
  wait "$pid" || true
  pid=
  read -r med p99 max seen < <(lag_columns "$out/$name.txt")
  row "$name" \
    "$(awk -v d=$((s1 - s0)) -v t="$seconds" 'BEGIN {printf "%.2f", d / t}')" \
    "$(awk -v d=$((c1 - c0)) -v t="$seconds" 'BEGIN {printf "%.3f", d / t / 1e7}')" \
    "$((rss / 1024))" "$((pss / 1024))" "$med" "$p99" "$max" "$seen"
}

echo "each idle for ${seconds} s after ${warm_up} s of warm-up; $(nproc) cores; $(date -u +%FT%TZ)"
row program wakeups/s cpu% rss_MB pss_MB lag_med_ms lag_p99_ms lag_max_ms seconds
measure tikomer "$bin/ui/qt/tikomer"
measure boottime-timer "$bin/bench/tikomer-idle-bench" boottime "$warm_up"
measure interval-1ms "$bin/bench/tikomer-idle-bench" interval-1ms "$warm_up"
"$bin/bench/tikomer-timerfd-floor" "$seconds" >"$out/timerfd-floor.txt"
read -r med p99 max seen < <(lag_columns "$out/timerfd-floor.txt")
row timerfd-floor - - - - "$med" "$p99" "$max" "$seen"
cat <<'NOTE'
tikomer: the program itself. boottime-timer: the same windows on the same timer, which also
measures the label's lag. interval-1ms: the same windows on a literal 1 ms timer. timerfd-floor:
a bare timerfd with no Qt: how late this machine wakes at all.
NOTE
