#!/usr/bin/env bash
# End-to-end test of the real program on a throw-away desktop: Xvfb, openbox and trayer, driven
# with xdotool. Usage: run-e2e.sh PATH-TO-tikomer [SCREENSHOT-DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib/desktop-session.sh"
source "$here/../../../scripts/lib/xdotool-helpers.sh"

program=$(realpath "$1")
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
app_pid=
# An openbox configuration of the test's own, for one desktop.
openbox_config=$(mktemp -d)

fail() {
  echo "FAIL: $*" >&2
  shot failure || true
  exit 1
}

cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill -KILL "$app_pid" 2>/dev/null || true
  fi
  # Outside "set -e": stopping a service reports the signal that ended it.
  desktop_stop || true
  rm -rf "$openbox_config"
}
trap cleanup EXIT

shot() { import -window root "$shots/$1.png"; }

in_client_list() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$1")"; }
not_in_client_list() { ! in_client_list "$1"; }

# The tray icon: the program's 22 x 22 window, embedded in the notification area and mapped.
tray_icon() {
  local id
  for id in $(xwininfo -root -tree | awk '/\("tikomer" "Tikomer"\)/ && / 22x22\+/ {print $1}'); do
    if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
icon_docked() { tray_icon >/dev/null; }
no_program_window() { ! xwininfo -root -tree | grep -q '("tikomer" "Tikomer")'; }

click_tray_icon() {
  local id x y width height
  id=$(tray_icon)
  eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}

has_socket() { find "/proc/$1/fd" -lname 'socket:*' 2>/dev/null | grep -q .; }
# A display number on which no X server listens.
unused_display() {
  local number=90
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
  done
  echo ":$number"
}

program_exited() { ! kill -0 "$app_pid" 2>/dev/null; }

position() { xdotool getwindowgeometry "$1" | awk '/Position/ {print $2}'; }
at_position() { [ "$(position "$1")" = "$2" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
is_viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
not_viewable() { ! is_viewable "$1"; }
no_window_named() { ! has_window_named "$1"; }
# Place of a window in the window manager's stacking order, bottom first.
stacking_place() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^.*# //' | tr ',' '\n' | tr -d ' ' |
    grep -n -i -x "$(printf '0x%x' "$1")" | cut -d: -f1
}
# box_in_front BOX: the box is active and above both forms.
box_in_front() {
  is_active "$1" && [ "$(stacking_place "$1")" -gt "$(stacking_place "$form1")" ] &&
    [ "$(stacking_place "$1")" -gt "$(stacking_place "$form2")" ]
}

# The screen position of WINDOW's client area's top left corner, as "X Y".
client_origin() {
  xwininfo -id "$1" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# drag WINDOW X Y: the user drags the window by its caption bar until its client area's top left
# corner is at (X, Y).
drag() {
  local left top
  read -r left top < <(client_origin "$1")
  xdotool mousemove $((left + 40)) $((top - 8)) sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove $((left + 50)) "$top" sleep 0.1 mousemove $(($2 + 40)) $(($3 - 8)) sleep 0.1 mouseup 1
  wait_until 2 bash -c "xwininfo -id $1 | grep -q 'Absolute upper-left X: *$2\$'"
}

# close_from_frame WINDOW button|alt+F4: the window manager's close, by openbox's close button at
# the caption bar's right end or by its key.
close_from_frame() {
  if [ "$2" = button ]; then
    local left top width
    read -r left top width < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF}
      /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} END {print x, y, w}')
    xdotool mousemove --sync $((left + width - 11)) $((top - 10)) click 1
  else
    press "$1" "$2"
  fi
}

# Waits for the program to end and checks its status.
expect_exit() {
  wait_until 10 program_exited || fail "the program did not end"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

start_program() {
  "$program" >"$shots/program.log" 2>&1 &
  app_pid=$!
}

echo "--- start, Tray and back, the notification box, Konec"
desktop_start
start_program
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
wait_until 10 icon_docked || fail "the tray icon did not dock"
xprop -id "$form1" WM_CLASS | grep -q '"Tikomer"' || fail "window class is not Tikomer"
wait_until 5 in_client_list "$form1" || fail "Form1 is not in the window list"
# The display counts: two pictures of the window a second and a bit apart differ.
display_counts() {
  import -window "$form1" "$shots/count-1.png"
  sleep 1.1
  import -window "$form1" "$shots/count-2.png"
  local changed
  changed=$(compare -metric AE "$shots/count-1.png" "$shots/count-2.png" null: 2>&1 || true)
  [ "${changed%% *}" != 0 ]
}
display_counts || fail "the display does not count"
shot 01-start

# Moved by the user, Form1 comes back where it was, not where the window manager would put it.
drag "$form1" 300 300
shown_at=$(position "$form1")
click_client "$form1" 183 90 117 79 # "Tray"
wait_until 5 not_in_client_list "$form1" || fail "Tray left Form1 in the window list"
xwininfo -id "$form1" | grep -q 'IsUnMapped' || fail "Tray left Form1 on screen"
icon_docked || fail "the tray icon went with the window"
shot 02-tray

click_tray_icon
wait_until 5 in_client_list "$form1" || fail "the tray icon did not bring Form1 back"
wait_until 5 has_window_named "Tikomer:" || fail "Form1 is not visible again"
wait_until 2 at_position "$form1" "$shown_at" || fail "Form1 came back elsewhere: $(position "$form1")"
if has_window_named "Upozorňování"; then fail "Form2 came back with Form1"; fi
# Nothing ticked in the tray; back on screen, the display counts again.
display_counts || fail "the display does not count after the tray"

echo "--- minimised by the window manager and restored"
xdotool windowminimize --sync "$form1"
# The window manager sets the state after it has unmapped the window, which is all --sync waits for.
iconic() { xprop -id "$1" WM_STATE | grep -q Iconic; }
wait_until 2 iconic "$form1" || fail "Form1 was not minimised"
xdotool windowactivate --sync "$form1" 2>/dev/null || true
wait_until 5 has_window_named "Tikomer:" || fail "Form1 was not restored"
display_counts || fail "the display does not count after a restore"

echo "--- the notification area goes away and comes back"
tray_stop || true
wait_until 5 bash -c '! xwininfo -root -tree | grep -q "(\"tikomer\" \"Tikomer\")  22x22"' || true
tray_start || true
wait_until 10 icon_docked || fail "the tray icon did not come back with the notification area"

click_client "$form1" 183 90 52 79 # "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")
xprop -id "$form2" _NET_WM_WINDOW_TYPE | grep -q UTILITY || fail "Form2 is not a tool window"
xprop -id "$form2" WM_TRANSIENT_FOR | grep -q 'window id' || fail "Form2 would get its own entry"
shot 03-settings
drag "$form2" 700 450
settings_at=$(position "$form2")

click_client "$form2" 142 152 20 16 # "Upozorňovat"
sleep 0.2
shot 04-checked
click_client "$form2" 142 152 28 56 # "X sekund"; X stays 1
wait_until 5 has_window_named "Information" || fail "no Information box with X = 1 seconds"
shot 05-information
box=$(window_named "Information")
eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
centre_x=$((X + WIDTH / 2))
[ "$centre_x" -ge 600 ] && [ "$centre_x" -le 680 ] || fail "the box is not centred ($centre_x)"

# A box comes every second while notifications are on; close it and press "Tray" in the gap. A
# box just come up leaves the most of a second, which a busy machine needs.
for attempt in 1 2 3 4 5; do
  press "$(window_named "Information")" Escape
  wait_until 2 no_window_named "Information" || fail "Esc did not close the box"
  wait_until 3 has_window_named "Information" || fail "no box a second later"
  press "$(window_named "Information")" Escape
  click_client "$form1" 183 90 117 79
  if wait_until 1 not_in_client_list "$form1"; then break; fi
done
not_in_client_list "$form1" || fail "could not go to the tray between two boxes"
# In the tray the next box comes up by itself and brings no window back.
wait_until 3 has_window_named "Information" || fail "no box in the tray"
not_in_client_list "$form1" || fail "the box brought Form1 back to the window list"
xwininfo -id "$form1" | grep -q 'IsUnMapped' || fail "the box brought Form1 back on screen"
shot 06-box-in-tray
# The icon brings Form1 back while the box is open, and it is usable: it opens the settings,
# which were hidden when the box opened and so are usable too.
click_tray_icon
wait_until 5 in_client_list "$form1" || fail "the icon did not bring Form1 back during a box"
wait_until 2 at_position "$form1" "$shown_at" || fail "with a box, Form1 came back elsewhere"
click_client "$form1" 183 90 52 79
wait_until 5 has_window_named "Upozorňování" || fail "Form1 is not usable while the box is open"
wait_until 2 at_position "$form2" "$settings_at" || fail "Upozorňování came back elsewhere"
click_client "$form2" 142 152 20 16 # "Upozorňovat" off
shot 07-unchecked-during-box
press "$(window_named "Information")" Escape
sleep 1.5
if has_window_named "Information"; then fail "notifications did not switch off"; fi

click_client "$form1" 183 90 157 79 # "Konec"
expect_exit 0
wait_until 5 no_program_window || fail "a window or the tray icon was left behind"
desktop_stop || true

echo "--- SIGTERM in the tray"
desktop_start
start_program
wait_until 10 icon_docked || fail "the tray icon did not dock"
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
click_client "$form1" 183 90 117 79
wait_until 5 not_in_client_list "$form1" || fail "Tray left Form1 in the window list"
kill -TERM "$app_pid"
expect_exit 0
wait_until 5 no_program_window || fail "the tray icon was left behind after SIGTERM"
desktop_stop || true

echo "--- a burst of quit signals: every one leads to the same orderly end"
desktop_start
start_program
wait_until 10 icon_docked || fail "the tray icon did not dock"
# SIGHUP without a pause, from the first until the process is gone (at most 100 000).
for _ in $(seq 100000); do
  kill -HUP "$app_pid" 2>/dev/null || break
done
expect_exit 0
wait_until 5 no_program_window || fail "the tray icon was left behind after the burst"

echo "--- SIGTERM before the windows exist, while the display is slow to answer"
# On the same desktop, whose notification area has shown that it is ready.
display_freeze
start_program
# Past the loader, in the program's own start-up: it has a socket open.
wait_until 10 has_socket "$app_pid" || fail "the program did not start"
kill -TERM "$app_pid"
display_thaw
expect_exit 0
wait_until 5 no_program_window || fail "a window or the tray icon was left behind"
desktop_stop || true

echo "--- the icon clicked at once after Tray: Form1 is active, the focus on Tray"
# openbox activates every window it maps, so a program that fails to would pass unseen: this
# desktop's openbox leaves a window it maps inactive, as desktops that prevent focus stealing do.
mkdir "$openbox_config/openbox"
sed 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' /etc/xdg/openbox/rc.xml \
  >"$openbox_config/openbox/rc.xml"
grep -q '<focusNew>no</focusNew>' "$openbox_config/openbox/rc.xml" || fail "openbox's rc.xml changed"
XDG_CONFIG_HOME=$openbox_config desktop_start
start_program
wait_until 10 icon_docked || fail "the tray icon did not dock"
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
eval "$(xdotool getwindowgeometry --shell "$(tray_icon)" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
icon_x=$((X + WIDTH / 2)) icon_y=$((Y + HEIGHT / 2))
for delay in 0 0.05 0.1 0.2; do
  read -r left top < <(client_origin "$form1")
  # "Tray", then the icon, in one go.
  xdotool mousemove $((left + 117)) $((top + 79)) click 1 sleep "$delay" \
    mousemove "$icon_x" "$icon_y" click 1
  wait_until 5 is_viewable "$form1" || fail "the icon did not bring Form1 back, $delay s after Tray"
  # Only a window that is active takes keys: Tab from "Tray" goes to "Upozorňování", which Space
  # presses.
  xdotool key Tab space
  wait_until 5 has_window_named "Upozorňování" || fail "Form1 inactive or not on Tray, $delay s after Tray"
done
shot 09-icon-at-once
click_client "$form1" 183 90 157 79 # "Konec"
expect_exit 0
desktop_stop || true

echo "--- a box gives activation back to the window that had it"
desktop_start
start_program
wait_until 10 icon_docked || fail "the tray icon did not dock"
wait_until 10 has_window_named "Tikomer:" || fail "Form1 did not appear"
form1=$(window_named "Tikomer:")
click_client "$form1" 183 90 52 79 # "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open"
form2=$(window_named "Upozorňování")

# X = 0 typed in the settings: the error box comes at once.
zero_x() {
  click_client "$form2" 142 152 20 16 # "Upozorňovat" on
  click_client "$form2" 142 152 80 134 # the X field
  xdotool key ctrl+a 0
  wait_until 5 has_window_named "Error" || fail "no error box for X = 0"
}
zero_x
press "$(window_named "Error")" Return
wait_until 5 is_active "$form2" || fail "the box gave activation to $(xdotool getactivewindow), not the settings"

echo "--- while a box is open, the frame cannot close its windows"
# Away from the middle of the screen, where the box would cover its close button.
drag "$form1" 300 300
zero_x
forms_stay() {
  sleep 0.5
  program_exited && fail "$1 ended the program while a box was open"
  is_viewable "$form1" && is_viewable "$form2" || fail "$1 closed a window while a box was open"
}
for window in "$form1" "$form2"; do
  close_from_frame "$window" button
  forms_stay "the frame's close button"
done
shot 10-frame-close-refused
# A click on a window the box disabled, on its caption or inside it, brings the box to the front,
# active, as a modal box does: it never stays hidden behind a window that waits for it.
for where in caption client; do
  if [ $where = caption ]; then
    read -r left top < <(client_origin "$form1")
    xdotool mousemove --sync $((left + 40)) $((top - 8)) click 1
  else
    click_client "$form1" 183 90 90 40 # the display
  fi
  wait_until 3 box_in_front "$(window_named "Error")" ||
    fail "a click on Form1's $where left the box behind it or inactive"
done
shot 11-box-in-front
# Alt+F4 at once after a click on Form1 reaches Form1, which refuses it, or the box, which it
# closes; never a form.
click_client "$form1" 183 90 90 40
xdotool key alt+F4
forms_stay "Alt+F4 after a click on Form1"
if has_window_named "Error"; then
  press "$(window_named "Error")" Return
fi
wait_until 5 no_window_named "Error" || fail "the box did not close"
# Once the box has closed, the frame closes them again.
for how in button alt+F4; do
  close_from_frame "$form2" "$how"
  wait_until 5 not_viewable "$form2" || fail "after the box, the frame's $how did not close Upozorňování"
  click_client "$form1" 183 90 52 79
  wait_until 5 has_window_named "Upozorňování" || fail "Upozorňování did not open again"
  # Qt gives a window closed by the frame a new X window when shown again.
  form2=$(window_named "Upozorňování")
done
close_from_frame "$form1" button
expect_exit 0
desktop_stop || true

echo "--- no notification area: the Application Error box, closed by the user or by SIGTERM"
desktop_start --no-tray
start_program
wait_until 10 has_window_named "Application Error" || fail "no Application Error box"
shot 08-application-error
press "$(window_named "Application Error")" Return
expect_exit 1
start_program
wait_until 10 has_window_named "Application Error" || fail "no Application Error box"
kill -TERM "$app_pid"
expect_exit 1
wait_until 5 no_program_window || fail "SIGTERM left the Application Error box behind"
desktop_stop || true

echo "--- a system call failing at start-up: the Application Error box with its message"
shim_dir=$(mktemp -d)
g++ -std=c++20 -shared -fPIC -O2 -Wall -Wextra -Werror -o "$shim_dir/failing-call.so" \
  "$here/FailingSystemCall.cpp" -ldl
desktop_start
for call in socketpair timerfd_create; do
  TIKOMER_FAILING_CALL=$call LD_PRELOAD="$shim_dir/failing-call.so" start_program
  wait_until 10 has_window_named "Application Error" || fail "no Application Error box for $call"
  shot "09-$call-failed"
  press "$(window_named "Application Error")" Return
  expect_exit 1
done
rm -r "$shim_dir"
desktop_stop || true

echo "--- no display: one line on stderr, exit status 1"
runtime_dir=$(mktemp -d)
no_display_case() {
  local name=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime_dir" "$@" "$program" \
    >"$shots/no-display.out" 2>"$shots/no-display.err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1"
  [ "$(wc -l <"$shots/no-display.err")" -eq 1 ] && grep -q 'needs a graphical desktop' \
    "$shots/no-display.err" || fail "$name: stderr says: $(cat "$shots/no-display.err")"
}
no_display_case "DISPLAY unset"
no_display_case "DISPLAY wrong" DISPLAY="$(unused_display)"
no_display_case "Wayland with no compositor" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0
rm -r "$runtime_dir"

echo "end-to-end: all passed (screenshots in $shots)"
