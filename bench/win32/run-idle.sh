#!/usr/bin/env bash
# Idle cost of the Windows program under Wine against the floor of a Win32 window (win32-floor.exe:
# a STATIC label and a 1 s SetTimer). Both run side by side, each on its own Xvfb with its own
# Wine prefix and wineserver, and are measured over the same span: shown, then with Tikomer sent
# to the tray by a click on "Tray", found through the screen reader's view. It prints the medians
# over RUNS runs of the kernel's wake-ups a minute of each program's process and of its wineserver,
# the ratio of the programs' counts, and, while shown, how long after each second boundary the X
# server had Tikomer's new label pixels. As root (perf).
#
#   bench/win32/run-idle.sh [SECONDS [RUNS [TIKOMER.EXE]]]   (default 60 s, 3 runs, the build's)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/desktop-session.sh
source scripts/lib/wine-session.sh
source scripts/lib/xdotool-helpers.sh
source bench/lib/wakeups.sh
seconds=${1:-60}
runs=${2:-3}
warm_up=10

cmake --preset win64 >/dev/null
cmake --build --preset win64 --target tikomer win32-floor accessible-probe >/dev/null
cmake --preset qt >/dev/null
cmake --build --preset qt --target tikomer-damage-lag tikomer-lag-summary >/dev/null
program=$(realpath "${3:-build/win64/ui/win32/tikomer.exe}")
floor=$(realpath build/win64/bench/win32/win32-floor.exe)
probe=$(realpath build/win64/ui/win32/e2e/accessible-probe.exe)
lag_bin=build/qt/bench
out=$(mktemp -d)
# One prefix each, kept between runs: a wineserver serves one prefix.
prefixes=build/bench-wine

pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
  for name in program floor; do
    WINEPREFIX="$PWD/$prefixes/$name" wine_stop
  done
  desktop_stop || true
}
trap stop_all EXIT

# The wineserver of a prefix: the one whose working folder is the prefix's server folder, named
# after the prefix's device and inode.
wineserver_of() {
  local folder pid
  folder=$(printf 'server-%x-%x' $(stat -c '%d %i' "$1"))
  for pid in $(pgrep -x 'wineserver(64)?'); do
    case $(readlink "/proc/$pid/cwd") in */"$folder") echo "$pid"; return ;; esac
  done
}

# start NAME EXE [--no-tray]: a desktop, the prefix's wineserver and the program; sets the
# globals NAME_display, NAME_pid and NAME_server.
start() {
  local name=$1 exe=$2
  shift 2
  desktop_start "$@"
  TIKOMER_WINEPREFIX=$PWD/$prefixes/$name wine_start
  wine_dpi 96
  WINEDEBUG=err+all "$WINE" "$exe" </dev/null >"$out/$name.log" 2>&1 &
  pids+=($!)
  printf -v "${name}_display" %s "$DISPLAY"
  printf -v "${name}_pid" %s "$!"
  printf -v "${name}_server" %s "$(wineserver_of "$WINEPREFIX")"
}

# The centre of a control of Tikomer's main window, as the screen reader places it.
control_centre() {
  "$WINE" "$probe" TForm1 </dev/null 2>/dev/null | tr -d '\r' |
    awk -F'\t' -v name="$1" '$2 == name { split($4, p, " "); print p[1] + int(p[3] / 2), p[2] + int(p[4] / 2) }'
}

# measure STATE: both programs and their wineservers over the span; adds a line of counts to
# $out/STATE and, shown, Tikomer's label lags to $out/lags.
measure() {
  local state=$1 lag_pid= counters=() what
  if [ "$state" = shown ]; then
    DISPLAY=$program_display "$lag_bin/tikomer-damage-lag" "$seconds" "$program_window" >"$out/lag.txt" &
    lag_pid=$!
  fi
  for what in program_pid program_server floor_pid floor_server; do
    count_wakeups "${!what}" "$seconds" "$out/$what.csv" &
    counters+=($!)
  done
  wait "${counters[@]}"
  [ -z "$lag_pid" ] || { wait "$lag_pid"; awk '{print $2}' "$out/lag.txt" >>"$out/lags"; }
  for what in program_pid program_server floor_pid floor_server; do
    awk -F, -v t="$seconds" '$3 == "sched:sched_wakeup" {printf "%.1f ", $1 * 60 / t}' "$out/$what.csv"
  done >>"$out/$state"
  echo >>"$out/$state"
}

for run in $(seq "$runs"); do
  start program "$program"
  export DISPLAY=$program_display
  wait_until 90 has_window_named 'Tikomer:' || { echo "Tikomer: did not appear on $DISPLAY" >&2; cat "$out/program.log" >&2; exit 1; }
  program_window=$(window_named 'Tikomer:')
  start floor "$floor" --no-tray
  export DISPLAY=$floor_display
  wait_until 90 has_window_named 'Win32 floor' || { echo "the floor did not appear on $DISPLAY" >&2; cat "$out/floor.log" >&2; exit 1; }
  sleep "$warm_up"
  echo "run $run: shown" >&2
  measure shown
  export DISPLAY=$program_display WINEPREFIX=$PWD/$prefixes/program
  read -r x y < <(control_centre Tray)
  click_at "$x" "$y"
  wait_until 10 eval '! has_window_named Tikomer:' || { echo "Tray left Tikomer: on screen" >&2; exit 1; }
  # Away from the window it left, as a user's mouse would go.
  xdotool mousemove 1000 700
  sleep "$warm_up"
  echo "run $run: Tikomer in the tray" >&2
  measure tray
  stop_all
done

median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_median() { awk -v c="$2" '{print $c}' "$out/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }

echo "$runs runs of ${seconds} s each state after ${warm_up} s; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%FT%TZ)"
printf '%-28s %12s %12s %12s %12s %8s\n' state "Tikomer" "its server" "floor" "its server" ratio
for state in shown tray; do
  tikomer=$(column_median "$state" 1)
  floor_count=$(column_median "$state" 3)
  label=$state ratio_text=$(ratio "$tikomer" "$floor_count")
  [ "$state" = shown ] || label="Tikomer in the tray" ratio_text=-
  printf '%-28s %12s %12s %12s %12s %8s\n' "$label" "$tikomer" "$(column_median "$state" 2)" \
    "$floor_count" "$(column_median "$state" 4)" "$ratio_text"
done
echo "wake-ups a minute, medians of the runs; the floor has no tray and stays shown; ratio: Tikomer's over the floor's"
echo "Tikomer's label pixels after the second: $("$lag_bin/tikomer-lag-summary" <"$out/lags")"
