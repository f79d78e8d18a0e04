# What the end-to-end scripts do on the throw-away desktop: wait for a state, find a window by its
# title, click into a window's client area, type a key into a window. Source this file.
#
#   wait_until SECONDS COMMAND...         polls the command until it succeeds; 1 on timeout
#   window_named TITLE / has_window_named TITLE
#   pointer_to X Y / click_at X Y         the pointer moved to (X, Y) of the screen / and a left click
#   click_client WINDOW WIDTH HEIGHT X Y  a left click at (X, Y) of a WIDTH x HEIGHT client area
#   activate WINDOW / press WINDOW KEY

# A check can take seconds on a busy machine: the wait ends only with one that began after the
# deadline, so that the state always had the whole time to come.
wait_until() {
  local deadline=$((SECONDS + $1)) began
  shift
  while :; do
    began=$SECONDS
    "$@" >/dev/null 2>&1 && return 0
    [ "$began" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The visible top-level window with exactly this title, or nothing.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true; }
has_window_named() { [ -n "$(window_named "$1")" ]; }

# mousemove --sync waits for the pointer to move: about 15 s when it stands there already.
pointer_to() {
  [ "$(xdotool getmouselocation | awk '{print $1, $2}')" = "x:$1 y:$2" ] ||
    xdotool mousemove --sync "$1" "$2"
}
click_at() {
  pointer_to "$1" "$2"
  xdotool click 1
}

# The X window may be larger than the client area when the program draws its own frame (as Wine
# does): that frame is as wide on every side, and the caption adds to the top.
click_client() {
  local window=$1 client_width=$2 client_height=$3 x=$4 y=$5 left top width height border
  # xwininfo without a window waits for one to be picked by hand.
  [ -n "$window" ] || { echo "click_client: no window" >&2; return 1; }
  read -r left top width height < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  border=$(((width - client_width) / 2))
  top=$((top + height - client_height - border))
  click_at $((left + border + x)) $((top + y))
}

# activate WINDOW: asks the window manager to activate the window and waits up to 10 s for it;
# windowactivate --sync alone waits for ever for a window the window manager does not activate.
# The caller checks the outcome where it matters.
activate() { timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; }

press() {
  activate "$1"
  xdotool key "$2"
}
