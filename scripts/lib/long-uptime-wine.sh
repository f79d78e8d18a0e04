# The end-to-end cases of the Windows program at long uptimes, under Wine in time namespaces. Source
# this file from a case; it brings the display's checks (long-uptime.sh) and in_uptime along.
#
#   uptime_wine_case EXE SHOTS   sets exe, probe (the screen reader), shots and pid_file; starts a
#                                desktop with no tray and prepares the cases' prefix; on exit the
#                                program, its server and the desktop stop
#   stop_program                 ends the program started by in_uptime_wine, and its server
#   display_text                 Label1's text as a screen reader reads it
#   fail MESSAGE                 the message, a screenshot of the screen, status 1
source "$(dirname "${BASH_SOURCE[0]}")/desktop-session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xdotool-helpers.sh"
source "$(dirname "${BASH_SOURCE[0]}")/time-namespace.sh"
source "$(dirname "${BASH_SOURCE[0]}")/long-uptime.sh"

uptime_wine_case() {
  exe=$(realpath "$1")
  probe=${TIKOMER_ACCESSIBLE_PROBE:-$(dirname "$exe")/e2e/accessible-probe.exe}
  shots=$(mkdir -p "$2" && realpath "$2")
  pid_file="$shots/program.pid"
  trap uptime_wine_cleanup EXIT
  desktop_start --no-tray
  uptime_wine_prepare
}

stop_program() {
  local pid
  pid=$(cat "$pid_file" 2>/dev/null || true)
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -f "$pid_file"
  wine_stop
}

uptime_wine_cleanup() {
  stop_program
  # Under set -e, its wait on a killed process would end the case: call it as a test.
  desktop_stop || true
}

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}

display_text() {
  "$WINE" "$probe" TForm1 </dev/null 2>/dev/null | tr -d '\r' | cut -f2 |
    grep -E -x '[0-9]+:[0-9]{2}:[0-9]{2}:[0-9]{2}'
}

# Wine's tick count is its wineserver's: the server of the prefix has to start inside the time
# namespace. A prefix of these cases' own (TIKOMER_WINEPREFIX), so that no server started outside
# for the project's prefix serves them.
#
#   uptime_wine_prepare                 the prefix made, at 96 dpi, with no server running; sets
#                                       UPTIME_WINE_START to the seconds a server and a first
#                                       program took to start
#   in_uptime_wine SECONDS PID-FILE EXE  starts the server, a first program and then EXE at that
#                                       uptime; EXE's Wine process id goes into PID-FILE
uptime_wine_prepare() {
  export TIKOMER_WINEPREFIX="$LONG_UPTIME_LIB/../../build/wineprefix-uptime"
  source "$LONG_UPTIME_LIB/wine-session.sh"
  wine_start
  wine_dpi 96
  wine_stop
  local started=$SECONDS
  "$WINESERVER" -p
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
  UPTIME_WINE_START=$((SECONDS - started + 1))
  wine_stop
}

in_uptime_wine() {
  local uptime=$1 pid_file=$2 exe=$3
  in_uptime "$uptime" sh -c '"$1" -p && "$3" cmd /c exit </dev/null >/dev/null 2>&1;
    echo $$ >"$2" && exec "$3" "$4"' sh "$WINESERVER" "$pid_file" "$WINE" "$exe"
}

# Wine draws Form1's frame into its X window; the client area lies inside, the frame as wide on
# the left, right and bottom. Measured from a known client width, then used for any other.
#
#   frame_of WINDOW CLIENT-WIDTH CLIENT-HEIGHT   sets FRAME_BORDER and FRAME_TOP
#   client_width WINDOW
#   client_shot WINDOW FILE                      a picture of the client area alone
FRAME_BORDER=0
FRAME_TOP=0
window_size() { xwininfo -id "$1" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}'; }
frame_of() {
  local width height
  read -r width height < <(window_size "$1")
  FRAME_BORDER=$(((width - $2) / 2))
  FRAME_TOP=$((height - $3 - FRAME_BORDER))
  CLIENT_HEIGHT=$3
}
client_width() {
  local width height
  read -r width height < <(window_size "$1")
  echo $((width - 2 * FRAME_BORDER))
}
client_shot() {
  import -window "$1" "$2"
  convert "$2" -crop "$(client_width "$1")x$CLIENT_HEIGHT+$FRAME_BORDER+$FRAME_TOP" +repage "$2"
}
