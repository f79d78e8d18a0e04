#!/usr/bin/env bash
# Tikomer beside the floor of its toolkit, in one run: the real program, a minimal Qt 6 Widgets
# program (one QLabel whose text a single-shot timer sets at each second of the boot-time clock,
# bench/QtFloor.cpp) and the program's windows on a literal 1 ms timer, each on an X server of its
# own, RUNS times. Each run measures the start to the window's first pixels at the X server, cold
# (the page cache dropped first) and warm; then, after 10 s of warm-up, the three side by side for
# SECONDS: the kernel's wake-ups of each process, the label's lag after each second boundary at
# the X server (XDamage), PSS and USS; then Tikomer's wake-ups for SECONDS in the tray. It prints
# the medians over the runs (the lags pooled) and the ratios to the floor.
# Usage: sudo bench/run-floor.sh [SECONDS [RUNS]]   (default 60 s, 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
# A session bus of the run's own, on which the program runs as it does at a desktop.
if [ -z "${TIKOMER_FLOOR_BUS:-}" ]; then
  exec env TIKOMER_FLOOR_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source scripts/lib/desktop-session.sh
source scripts/lib/xdotool-helpers.sh
source bench/lib/wakeups.sh
seconds=${1:-60}
runs=${2:-3}
warm_up=10

cmake --preset qt >/dev/null
cmake --build --preset qt --target tikomer tikomer-idle-bench tikomer-qt-floor \
  tikomer-start-to-text tikomer-damage-lag tikomer-lag-summary >/dev/null
bin=build/qt
program=$bin/ui/qt/tikomer
out=$(mktemp -d)
export XDG_RUNTIME_DIR=$out/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()

stop_programs() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  done
  pids=()
}
stop_all() {
  stop_programs
  desktop_stop || true
  rm -rf "$out"
}
trap stop_all EXIT
# The floor and the 1 ms timer need no notification area; Tikomer does.
desktop_start --no-tray
floor_display=$DISPLAY
desktop_start --no-tray
interval_display=$DISPLAY
desktop_start
program_display=$DISPLAY

# start_to_text NAME DISPLAY TITLE COMMAND...: the milliseconds to the window's first pixels, added
# to NAME's list; the program is left running, its process id in $started.
start_to_text() {
  local name=$1 display=$2 title=$3
  shift 3
  DISPLAY=$display "$bin/bench/tikomer-start-to-text" "$title" "$@" >"$out/start.txt" 2>/dev/null
  sed -n 's/^start_to_text_ms=\([^ ]*\) .*/\1/p' "$out/start.txt" >>"$out/$name.start"
  started=$(sed -n 's/.* pid=//p' "$out/start.txt")
  pids+=("$started")
}
drop_caches() { sync && echo 3 >/proc/sys/vm/drop_caches; }

# Both programs once cold and once warm, in turn.
measure_starts() {
  local warmth
  for warmth in cold warm; do
    [ "$warmth" = warm ] || drop_caches
    start_to_text "tikomer-$warmth" "$program_display" "Tikomer:" "$program"
    stop_programs
    [ "$warmth" = warm ] || drop_caches
    start_to_text "floor-$warmth" "$floor_display" "Qt floor" "$bin/bench/tikomer-qt-floor"
    stop_programs
  done
}

# PSS and USS of a process, in MB.
memory() {
  awk '/^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2} END {printf "%.1f %.1f\n", p / 1024, u / 1024}' \
    "/proc/$1/smaps_rollup"
}

measure_side_by_side() {
  local program_pid floor_pid interval_pid form1 floor_window interval_window name label display window
  local lag_pids=()
  start_to_text tikomer-warm-again "$program_display" "Tikomer:" "$program"
  program_pid=$started
  form1=$(DISPLAY=$program_display window_named "Tikomer:")
  DISPLAY=$floor_display "$bin/bench/tikomer-qt-floor" >"$out/floor.window" &
  floor_pid=$!
  pids+=("$floor_pid")
  DISPLAY=$interval_display "$bin/bench/tikomer-idle-bench" interval-1ms shown \
    >"$out/interval.window" 2>/dev/null &
  interval_pid=$!
  pids+=("$interval_pid")
  sleep "$warm_up"
  floor_window=$(sed -n 's/^window=//p' "$out/floor.window")
  interval_window=$(sed -n 's/^window=//p' "$out/interval.window")
  for name in "tikomer $program_display $form1" "floor $floor_display $floor_window" \
    "interval $interval_display $interval_window"; do
    read -r label display window <<<"$name"
    DISPLAY=$display "$bin/bench/tikomer-damage-lag" "$seconds" "$window" \
      >"$out/$label.lagrun" 2>/dev/null &
    lag_pids+=($!)
  done
  count_wakeups "$program_pid" "$seconds" "$out/tikomer.perf" &
  lag_pids+=($!)
  count_wakeups "$floor_pid" "$seconds" "$out/floor.perf" &
  lag_pids+=($!)
  count_wakeups "$interval_pid" "$seconds" "$out/interval.perf" &
  lag_pids+=($!)
  wait "${lag_pids[@]}"
  for name in tikomer floor interval; do
    awk -v t="$seconds" -F, '$3 == "sched:sched_wakeup" {printf "%.1f\n", $1 * 60 / t}' \
      "$out/$name.perf" >>"$out/$name.wakeups"
    awk '{print $2}' "$out/$name.lagrun" >>"$out/$name.lags"
  done
  memory "$program_pid" >>"$out/tikomer.memory"
  memory "$floor_pid" >>"$out/floor.memory"
  memory "$interval_pid" >>"$out/interval.memory"
  # Tikomer alone in the tray.
  DISPLAY=$program_display click_client "$form1" 183 90 117 79
  sleep 5
  count_wakeups "$program_pid" "$seconds" "$out/tray.perf"
  awk -v t="$seconds" -F, '$3 == "sched:sched_wakeup" {printf "%.1f\n", $1 * 60 / t}' \
    "$out/tray.perf" >>"$out/tikomer.tray"
  stop_programs
}

echo "$runs runs, ${seconds} s side by side and ${seconds} s in the tray each; $(nproc) cores;" \
  "load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%FT%TZ)"
for run in $(seq "$runs"); do
  measure_starts
  measure_side_by_side
  echo "run $run done; load $(cut -d' ' -f1-3 /proc/loadavg)"
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_median() { awk -v c="$2" '{print $c}' "$1" >"$out/column" && median "$out/column"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
lag() { "$bin/bench/tikomer-lag-summary" <"$out/$1.lags" | sed -n "s/.*lag_ms_$2=\([^ ]*\).*/\1/p"; }
row() { printf '%-42s %10s %10s %8s %12s\n' "$@"; }

row figure tikomer qt-floor ratio 1ms-timer
figures() {
  local t f
  t=$(median "$out/tikomer.wakeups") f=$(median "$out/floor.wakeups")
  row "wake-ups a minute, shown" "$t" "$f" "$(ratio "$t" "$f")" "$(median "$out/interval.wakeups")"
  row "wake-ups a minute, in the tray" "$(median "$out/tikomer.tray")" - - -
  t=$(median "$out/tikomer-warm.start") f=$(median "$out/floor-warm.start")
  row "start to text, warm (ms)" "$t" "$f" "$(ratio "$t" "$f")" -
  t=$(median "$out/tikomer-cold.start") f=$(median "$out/floor-cold.start")
  row "start to text, cold (ms)" "$t" "$f" "$(ratio "$t" "$f")" -
  t=$(column_median "$out/tikomer.memory" 1) f=$(column_median "$out/floor.memory" 1)
  row "PSS (MB)" "$t" "$f" "$(ratio "$t" "$f")" "$(column_median "$out/interval.memory" 1)"
  t=$(column_median "$out/tikomer.memory" 2) f=$(column_median "$out/floor.memory" 2)
  row "USS (MB)" "$t" "$f" "$(ratio "$t" "$f")" "$(column_median "$out/interval.memory" 2)"
  t=$(lag tikomer median) f=$(lag floor median)
  row "label's lag at the X server, median (ms)" "$t" "$f" "$(ratio "$t" "$f")" "$(lag interval median)"
  t=$(lag tikomer p99) f=$(lag floor p99)
  row "label's lag at the X server, p99 (ms)" "$t" "$f" "$(ratio "$t" "$f")" "$(lag interval p99)"
}
figures
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg); lags from $(wc -l <"$out/tikomer.lags") seconds each"
