# What every end-to-end case of the Windows program shares. A case starts from a known state: a
# throw-away desktop of its own (Xvfb, openbox, trayer), a Wine prefix of its own, copied by hard
# links from the prepared one (prepare-prefix.sh), so that its wineserver and Wine's desktop
# process serve no other case, and a fresh start of the program. Controls are found as a screen
# reader finds them, by name, through accessible-probe.exe, and used with the mouse and keyboard
# through xdotool. Source this file from a case, then call case_begin.
#
#   case_begin EXE SHOTS NAME   the desktop, the prefix, Wine; exports DISPLAY, WINEPREFIX, WINE
#   start_program               starts EXE in the background; its process id is in $program_pid
#   fail MESSAGE                a screenshot of the screen, the message, status 1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
source "$root/scripts/lib/desktop-session.sh"
source "$root/scripts/lib/wine-session.sh"
source "$root/scripts/lib/xdotool-helpers.sh"

case_pids=()
case_prefix=
case_cleanup() {
  local pid
  for pid in "${case_pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine_stop
  # Under set -e, its wait on a killed process would end the script: call it as a test.
  desktop_stop || true
  [ -z "$case_prefix" ] || rm -rf "$case_prefix"
}

case_begin() {
  exe=$(realpath "$1")
  shots=$(mkdir -p "$2" && realpath "$2")
  case_name=$3
  probe=${TIKOMER_ACCESSIBLE_PROBE:-$(dirname "$exe")/e2e/accessible-probe.exe}
  local prepared=${TIKOMER_E2E_PREFIX:-$(dirname "$exe")/e2e/wineprefix}
  [ -f "$prepared/system.reg" ] || { echo "$case_name: no prepared prefix $prepared" >&2; exit 1; }
  trap case_cleanup EXIT
  case_prefix=$(mktemp -d "$(dirname "$prepared")/case.XXXXXX")
  cp -al "$prepared/." "$case_prefix"
  desktop_start
  TIKOMER_WINEPREFIX=$case_prefix wine_start
}

fail() {
  echo "$case_name: $*" >&2
  import -window root "$shots/win32-$case_name-failure.png" 2>/dev/null || true
  exit 1
}

start_program() {
  "$WINE" "$exe" &
  program_pid=$!
  case_pids+=("$program_pid")
}
# kill_program: ends the program as a crash does, with every process it runs through: the loader
# and, for another build, the launcher, sudo and the emulator, whose ends alone would leave the
# program running.
kill_program() {
  local queue=("$program_pid") found=() pid
  while [ ${#queue[@]} -gt 0 ]; do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    found+=("$pid")
    mapfile -t -O "${#queue[@]}" queue < <(pgrep -P "$pid" || true)
  done
  kill -KILL "${found[@]}" 2>/dev/null || true
}
running() { ps -o stat= -p "$1" | grep -qv Z; }
ended() { ! running "$1"; }

no_window_named() { ! has_window_named "$1"; }
# Wine drops the close function from the Motif hints of a disabled window.
is_enabled() {
  local functions
  functions=$(xprop -id "$(window_named "$1")" _MOTIF_WM_HINTS | awk -F', ' '{ print $2 }')
  [ $((${functions:-0} & 0x20)) -ne 0 ]
}
# The window manager marks a topmost window as above the others.
topmost() { xprop -id "$(window_named "$1")" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# Windows that the window manager lists with a taskbar entry: managed and not skip-taskbar.
taskbar_entries() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR && continue
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -qiF "\"${exe##*/}\"" || continue
    xdotool getwindowname "$id"
  done
}
entry_listed() { taskbar_entries | grep -qx 'Tikomer'; }
no_entry() { [ -z "$(taskbar_entries)" ]; }

shoot() {
  import -frame -window "$(window_named "$1")" "$shots/$2"
}

# The docked icons: the Wine windows inside trayer's panel, as "id x y" of their centres.
docked_icons() {
  xwininfo -root -tree | awk '
    /"panel": \("panel" "trayer"\)/ { inside = 1; next }
    inside && /explorer\.exe/ && match($0, /^ +/) && RLENGTH > 8 {
      split($NF, at, "+"); split($(NF-1), size, "[x+]")
      print $1, at[2] + int(size[1] / 2), at[3] + int(size[2] / 2) }'
}
icon_count() { docked_icons | wc -l; }
icon_docked() { [ "$(icon_count)" -ge 1 ]; }
icon_gone() { ! icon_docked; }
click_icon() {
  local id x y
  read -r id x y < <(docked_icons)
  click_at "$x" "$y"
}

# The lines of accessible-probe.exe for a window class: role, name, description and place on the
# screen, tab-separated; the window itself, then its children.
accessible() { "$WINE" "$probe" "$1" </dev/null 2>/dev/null | tr -d '\r'; }
# The centre of the control of a window class with this name (and role, when given), as the
# screen reader places it; Wine's screen is the X screen.
control_centre() {
  accessible "$1" | awk -F'\t' -v name="$2" -v role="${3:-}" '
    $2 == name && (role == "" || $1 == role) && NR > 1 {
      split($4, p, " "); print p[1] + int(p[3] / 2), p[2] + int(p[4] / 2); exit }'
}
control_found() { [ -n "$(control_centre "$@")" ]; }
# A left click on that control, once the screen reader finds it.
click_control() {
  local x y
  wait_until 10 control_found "$@" || fail "no control '$2' in $1"
  read -r x y < <(control_centre "$@")
  click_at "$x" "$y"
}

# DD:HH:MM:SS of this many seconds.
display_text() { printf '%02d:%02d:%02d:%02d' $(($1 / 86400)) $(($1 / 3600 % 24)) $(($1 / 60 % 60)) $(($1 % 60)); }

# Where a window's frame stands on the screen.
place_of() {
  xwininfo -id "$(window_named "$1")" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}
# Drags a window by the middle of its caption, as a user moves it: above its client area, which
# the screen reader places. Wine hands the move on to the window manager a moment after the button
# goes down, and the window follows the pointer from then.
drag_caption() {
  local class=$1 title=$2 left top width height client_top step
  read -r left top width height < <(xwininfo -id "$(window_named "$title")" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  client_top=$(accessible "$class" | awk -F'\t' 'NR == 1 { split($4, p, " "); print p[2] }')
  [ -n "$client_top" ] || fail "$title answers a screen reader nothing"
  local x=$((left + width / 2)) y=$(((top + client_top) / 2))
  pointer_to "$x" "$y"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do
    sleep 0.3
    pointer_to $((x + 30 * step)) $((y + 20 * step))
  done
  sleep 0.3
  xdotool mouseup 1
}
# Moves Tikomer: as a user does and waits until it stands elsewhere; its new place is in $moved_place.
move_form1() {
  local start_place
  start_place=$(place_of 'Tikomer:')
  drag_caption TForm1 'Tikomer:'
  wait_until 10 eval '[ "$(place_of Tikomer:)" != "$start_place" ]' || fail "Tikomer: did not move"
  moved_place=$(place_of 'Tikomer:')
}

# Activates the box through the window manager and presses a key in it; Wine hands the activation
# on to the program a moment after the window manager.
press_in_box() {
  activate "$(window_named "$1")"
  sleep 1
  xdotool key "$2" || xdotool keyup "$2"
  wait_until 10 no_window_named "$1"
}

# Starts the program and waits until Tikomer: is on screen and the icon has docked. A cold Wine
# start beside three other cases' can take most of a minute on a busy machine.
start_shown() {
  start_program
  wait_until 60 has_window_named 'Tikomer:' || fail "Tikomer: did not appear"
  wait_until 10 icon_docked || fail "the icon did not dock"
}

# Notifications every 9 seconds ("X sekund", X = 9), chosen in Upozorňování, which stays open:
# due at 0, 9, ..., 54 seconds of uptime, at least 6 seconds apart. X first: with "X sekund"
# chosen and X = 1, a box would come within a second.
notify_every_9_seconds() {
  click_control TForm1 'Upozorňování'
  wait_until 10 has_window_named 'Upozorňování' || fail "Upozorňování did not open"
  click_control TForm2 'Upozorňovat'
  click_control TForm2 '' 42
  sleep 0.3
  xdotool key End BackSpace
  xdotool type 9
  click_control TForm2 'X sekund'
}

# Waits for a process to end; it must end with status 0.
expect_success() {
  local status=0
  wait_until 15 ended "$1" || fail "$2: it did not end"
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
}
# The program must end with status 0 and take its icon along.
expect_clean_exit() {
  expect_success "$program_pid" "$1"
  wait_until 10 icon_gone || fail "$1: the icon stayed in the notification area"
}
