#!/usr/bin/env bash
# A box closed with OK gives the activation and the keyboard focus back to the window and the
# control that had them, in Form2 and in Form1: digits typed after OK land in the X field.
source "$(dirname "$0")/lib.sh"
desktop_case "$@"

x_field() { text_of "Upozorňování" "text" "X ="; }
x_is() { [ "$(x_field)" = "$1" ]; }
gone() { ! xwininfo -id "$1" >/dev/null 2>&1 || is_unmapped "$1"; }

# ok_closes_box SHOT: the box comes over the active window, is active, and closes with Return.
ok_closes_box() {
  wait_until 10 has_window_named Information || fail "no box came"
  local box
  box=$(window_named Information)
  wait_until 5 is_active "$box" || fail "the box is not active"
  shot "$1"
  xdotool key Return
  wait_until 5 gone "$box" || fail "Return did not close the box"
}

click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Form2 did not appear"
form2=$(window_named "Upozorňování")
click_control "Upozorňování" "check box" "Upozorňovat"
click_control "Upozorňování" "text" "X ="
wait_until 5 has_focus "Upozorňování" "text" "X =" || fail "the click did not focus the X field"
# With X = 1 the first check of a unit brings its box at once, the next only when it changes: the
# days, then the hours, each gives one box.
press_control "Upozorňování" "radio button" "X dnů"
ok_closes_box 01-box-over-form2
wait_until 5 is_active "$form2" || fail "Form2 is not active after OK"
wait_until 5 has_focus "Upozorňování" "text" "X =" || fail "the X field did not get the focus back"
# Given back as to a window activated again, the field's text is selected: 7 replaces the 1.
xdotool key 7
wait_until 5 x_is 7 || fail "typed after OK, 7 made X '$(x_field)'"
atspi set-text "Upozorňování" "text" "X =" 1

# Form1 active, the focus moved by Tab from "Upozorňování", which the click gave it, to "Konec".
activate "$form1"
wait_until 5 is_active "$form1" || fail "Form1 could not be activated"
xdotool key Tab
wait_until 5 has_focus "Tikomer:" "push button" Konec || fail "Tab did not move the focus"
press_control "Upozorňování" "radio button" "X hodin"
ok_closes_box 02-box-over-form1
wait_until 5 is_active "$form1" || fail "Form1 is not active after OK"
wait_until 5 has_focus "Tikomer:" "push button" Konec || fail "Konec did not get the focus back"

click_control "Tikomer:" "push button" Konec
expect_exit 0
