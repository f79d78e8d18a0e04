# What the desktop cases share, on top of the end-to-end cases' own helpers. A desktop case runs
# on the desktop that TIKOMER_DESKTOP names (scripts/lib/desktops/NAME.sh), whose panel hosts the
# icon as a StatusNotifierItem; the program is driven as its user drives it, by xdotool, and read
# through the window properties that the panel reads.
#
#   desktop_case PROGRAM SHOTS      e2e_case, then the desktop and the program, Form1 and its icon up
#   activate_icon                   the host's call for a left click on the icon
#   skips_window_list WINDOW        _NET_WM_STATE holds the task list's and the pager's skip states
#                                   (and the panel's own list leaves it out, where it is read)
#   in_window_list WINDOW           a window a task list shows: mapped and no skip state
#   frame_origin WINDOW             the top left corner of the window manager's frame, "X Y"
#   has_focus WINDOW ROLE NAME      the control has the keyboard focus
#   text_of WINDOW ROLE NAME        the control's text
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$e2e_dir/../../../scripts/lib/status-notifier.sh"

desktop_case() {
  e2e_case "$@"
  export X11_DESKTOP_LOG="$shots/desktop.log"
  desktop_start || fail "the desktop did not start"
  start_program
  wait_until 20 has_window_named "Tikomer:" || fail "Form1 did not appear"
  form1=$(window_named "Tikomer:")
  atspi window "Tikomer:" || fail "Form1 is not on the accessibility bus"
  wait_until 10 icon_registered || fail "the icon was not registered with the panel's watcher"
  # Looked up once: the look-up alone takes several bus calls, longer than some cases' gaps.
  icon=$(icon_item)
}

# The program's item, as "NAME PATH".
icon_item() { item_of "$app_pid"; }
icon_registered() { icon_item >/dev/null; }

activate_icon() {
  gdbus call --session --dest "${icon% *}" --object-path "${icon#* }" \
    --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
}

# A panel whose task list has rules of its own beside the states is read as well: the desktop's
# plug-in then defines desktop_NAME_window_list, which prints the X windows the list shows.
panel_reader() {
  local reader="desktop_${DESKTOP_PLUGIN:-}_window_list"
  declare -F "$reader" >/dev/null && echo "$reader"
}
panel_shows() {
  local reader shown
  reader=$(panel_reader) || return 0
  shown=$("$reader") || return 1
  grep -qx "$(($1))" <<<"$shown"
}
panel_leaves_out() {
  local reader shown
  reader=$(panel_reader) || return 0
  shown=$("$reader") || return 1
  ! grep -qx "$(($1))" <<<"$shown"
}

wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
skips_window_list() {
  local state
  state=$(wm_state "$1")
  [[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* && "$state" == *_NET_WM_STATE_SKIP_PAGER* ]] &&
    panel_leaves_out "$1"
}
in_window_list() { in_client_list "$1" && ! wm_state "$1" | grep -q SKIP_TASKBAR && panel_shows "$1"; }

# The frame is the window manager's parent of the client window, a child of the root.
frame_of() {
  local window=$1 parent
  while :; do
    parent=$(xwininfo -children -id "$window" | awk '/Parent window id:/ {print $4}')
    [ -n "$parent" ] || return 1
    if xwininfo -children -id "$parent" | grep -q 'Parent window id: .*(the root window)'; then
      echo "$window"
      return 0
    fi
    window=$parent
  done
}
frame_origin() {
  xwininfo -id "$(frame_of "$1")" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# A box: the program's visible window captioned so.
box_named() { window_named "$1"; }

# has_focus WINDOW ROLE NAME: the control is the one with the keyboard focus.
has_focus() { atspi state "$@" | grep -qx focused; }

# text_of WINDOW ROLE NAME: the control's text.
text_of() {
  /usr/bin/python3 - "$e2e_dir" "$app_pid" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import atspi
node = atspi.wait_for(lambda: atspi.control(int(sys.argv[2]), *sys.argv[3:6]))
if node is None:
    sys.exit(f"no {sys.argv[4]} {sys.argv[5]!r} in {sys.argv[3]!r}")
print(atspi.Atspi.Text.get_text(node, 0, -1))
PY
}
