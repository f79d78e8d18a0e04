#!/usr/bin/env bash
# What the panel lists: Form1 and nothing else of the program. Form2 and the boxes, over the forms
# and in the tray, carry the skip states that task lists and pagers read; Form2 stays on screen
# while another program is active. The panel is photographed at each step.
source "$(dirname "$0")/lib.sh"
desktop_case "$@"

wait_until 5 in_window_list "$form1" || fail "Form1 is not in the task list"
shot 01-start

click_control "Tikomer:" "push button" "Upozorňování"
wait_until 5 has_window_named "Upozorňování" || fail "Form2 did not appear"
form2=$(window_named "Upozorňování")
# Away from Form1's buttons, where the window manager may have put it.
drag "$form2" 700 450 || fail "Form2 could not be moved: at $(client_origin "$form2")"
wait_until 5 skips_window_list "$form2" || fail "Form2 is in the task list: $(wm_state "$form2")"
# Another program active: the settings stay on screen.
xmessage -name other -geometry +600+100 "another program" &
other=$!
e2e_defer kill "$other"
wait_until 5 has_window_named other || fail "the other program did not come up"
activate "$(window_named other)"
wait_until 5 is_active "$(window_named other)" || fail "the other program could not be activated"
sleep 0.5
is_viewable "$form2" || fail "Form2 went off screen while another program was active"
skips_window_list "$form2" || fail "Form2 lost its skip states: $(wm_state "$form2")"
shot 02-settings-other-active
kill "$other"

# X = 1 days: a box at once, over the forms.
click_control "Upozorňování" "check box" "Upozorňovat"
press_control "Upozorňování" "radio button" "X dnů"
wait_until 10 has_window_named Information || fail "no box came"
box=$(window_named Information)
skips_window_list "$box" || fail "the box is in the task list: $(wm_state "$box")"
shot 03-box-over-forms
close_box Information Return || fail "Return did not close the box"

# In the tray, the X = 0 guard's box comes by itself and brings no window back.
click_control "Tikomer:" "push button" Tray
wait_until 5 not_in_client_list "$form1" || fail "Tray left Form1 in the window list"
atspi set-text "Upozorňování" "text" "X =" 0
wait_until 10 has_window_named Error || fail "no error box in the tray"
box=$(window_named Error)
skips_window_list "$box" || fail "the box in the tray is in the task list: $(wm_state "$box")"
not_in_client_list "$form1" || fail "the box brought Form1 back"
shot 04-box-in-tray
close_box Error Return || fail "Return did not close the error box"

activate_icon
wait_until 5 in_client_list "$form1" || fail "the icon did not bring Form1 back"
wait_until 5 in_window_list "$form1" || fail "Form1 came back without its task list entry"
has_window_named "Upozorňování" && fail "Form2 came back with Form1"
click_control "Tikomer:" "push button" Konec
expect_exit 0
wait_until 5 bash -c "! gdbus call --session --dest org.kde.StatusNotifierWatcher \
  --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
  org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems | grep -q \"'\"" ||
  fail "the icon was left in the panel's watcher"
