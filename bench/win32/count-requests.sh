#!/usr/bin/env bash
# Requests to the wineserver a second, each a trip out of the program and back (and so a wake-up of
# the server and, for most, of the program), of the Windows program shown and of the floor, the
# bare window with a STATIC label and a 1 s SetTimer (win32-floor.exe). Each runs alone on its own
# Xvfb, in its own prefix (build/bench-wine/requests-*), under a wineserver started for it with its
# request trace on; after the warm-up, the requests of the program's own threads are counted over
# SECONDS and the commonest named.
#
#   bench/win32/count-requests.sh [SECONDS [TIKOMER.EXE]]   (default 30 s, the build's tikomer.exe)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/desktop-session.sh
source scripts/lib/wine-session.sh
source scripts/lib/xdotool-helpers.sh
seconds=${1:-30}
warm_up=10

cmake --preset win64 >/dev/null
cmake --build --preset win64 --target tikomer win32-floor >/dev/null
program=$(realpath "${2:-build/win64/ui/win32/tikomer.exe}")
floor=$(realpath build/win64/bench/win32/win32-floor.exe)
out=$(mktemp -d)

pid= server=
stop_all() {
  [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  [ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  pid= server=
  desktop_stop || true
}
trap stop_all EXIT

# count NAME EXE TITLE: prints NAME's requests a second and its five commonest requests.
count() {
  local name=$1 exe=$2 title=$3 trace="$out/$1.trace" from to tids
  desktop_start --no-tray
  TIKOMER_WINEPREFIX=$PWD/build/bench-wine/requests-$name wine_start
  wine_dpi 96
  wine_stop
  "$WINESERVER" -f -p -d1 2>"$trace" &
  server=$!
  "$WINE" "$exe" </dev/null >/dev/null 2>&1 &
  pid=$!
  wait_until 90 has_window_named "$title" || { echo "$title did not appear" >&2; return 1; }
  sleep "$warm_up"
  from=$(wc -l <"$trace")
  sleep "$seconds"
  to=$(wc -l <"$trace")
  # The server names threads by ids of its own: the program's are those whose first request
  # named one of the program's Linux threads.
  tids=$(awk -v pid="$pid" -v tasks=" $(ls "/proc/$pid/task" | tr '\n' ' ') " '
    match($0, /^[0-9a-f]+: init_first_thread\( unix_pid=[0-9]+,/) {
      split($3, f, "[=,]"); if (f[2] == pid) print substr($1, 1, length($1) - 1) }
    match($0, /^[0-9a-f]+: init_thread\( unix_tid=[0-9]+,/) {
      split($3, f, "[=,]"); if (index(tasks, " " f[2] " ")) print substr($1, 1, length($1) - 1) }
  ' "$trace" | sort -u | tr '\n' ' ')
  stop_all
  # A request is the line of its call, "id: name( ... )"; its reply reads "id: name() = ...".
  sed -n "$((from + 1)),${to}p" "$out/$name.trace" |
    awk -v tids=" $tids " '
      match($0, /^[0-9a-f]+: [a-z0-9_]+\(/) && $0 !~ /^[0-9a-f]+: [a-z0-9_]+\(\) = / {
        id = substr($1, 1, length($1) - 1)
        if (index(tids, " " id " ")) { n = $2; sub(/\(.*/, "", n); print n }
      }' >"$out/$name.requests"
  local total
  total=$(wc -l <"$out/$name.requests")
  printf '%-10s %6.2f requests a second:' "$name" "$(awk -v n="$total" -v t="$seconds" 'BEGIN {print n / t}')"
  sort "$out/$name.requests" | uniq -c | sort -rn | head -5 |
    awk -v t="$seconds" '{printf " %s %.2f", $2, $1 / t}'
  echo
}

echo "$seconds s each after $warm_up s, one after the other; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%FT%TZ)"
count tikomer "$program" 'Tikomer:'
count floor "$floor" 'Win32 floor'
