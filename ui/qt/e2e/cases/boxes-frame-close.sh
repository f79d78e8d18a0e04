#!/usr/bin/env bash
# While a box is open, the window manager's close cannot close the windows it disabled, and a
# click on one of them brings the box to the front; once the box has closed, the frame closes them
# again, and closing Form1 so ends the program with 0.
source "$(dirname "$0")/../lib.sh"
e2e_case "$@"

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
# close_from_frame WINDOW button|alt+F4: the window manager's close, by openbox's close button at
# the caption bar's right end or by its key.
close_from_frame() {
  if [ "$2" = button ]; then
    local left top width
    read -r left top width < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF}
      /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} END {print x, y, w}')
    click_at $((left + width - 11)) $((top - 10))
  else
    press "$1" "$2"
  fi
}
forms_stay() {
  sleep 0.5
  program_exited && fail "$1 ended the program while a box was open"
  is_viewable "$form1" && is_viewable "$form2" || fail "$1 closed a window while a box was open"
}
open_settings() {
  click_control "Tikomer:" "push button" "Upozorňování"
  wait_until 20 has_window_named "Upozorňování" || fail "Upozorňování did not open"
  # Qt gives a window closed by the frame a new X window when shown again.
  form2=$(window_named "Upozorňování")
}

desktop_start
start_program
wait_for_form1
# Away from the middle of the screen, where the box would cover its close button.
drag "$form1" 300 300
open_settings
# X = 0 typed in the settings: the error box comes at once.
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" text "X ="
xdotool key ctrl+a 0
wait_until 20 has_window_named "Error" || fail "no error box for X = 0"
for window in "$form1" "$form2"; do
  close_from_frame "$window" button
  forms_stay "the frame's close button"
done
shot 10-frame-close-refused
# A click on a window the box disabled, on its caption or inside it, brings the box to the front,
# active, as a modal box does: it never stays hidden behind a window that waits for it.
read -r label_x label_y < <(centre_of "Tikomer:" label "Windows již běží:")
for where in caption client; do
  if [ $where = caption ]; then
    read -r left top < <(client_origin "$form1")
    click_at $((left + 40)) $((top - 8))
  else
    click_at "$label_x" "$label_y"
  fi
  wait_until 10 box_in_front "$(window_named "Error")" ||
    fail "a click on Form1's $where left the box behind it or inactive"
done
shot 11-box-in-front
# Alt+F4 at once after a click on Form1 reaches Form1, which refuses it, or the box, which it
# closes; never a form.
pointer_to "$label_x" "$label_y"
xdotool click 1 key alt+F4
forms_stay "Alt+F4 after a click on Form1"
if has_window_named "Error"; then
  press "$(window_named "Error")" Return
fi
wait_until 20 no_window_named "Error" || fail "the box did not close"
# Once the box has closed, the frame closes them again.
for how in button alt+F4; do
  close_from_frame "$form2" "$how"
  wait_until 20 not_viewable "$form2" || fail "after the box, the frame's $how did not close Upozorňování"
  open_settings
done
close_from_frame "$form1" button
expect_exit 0
