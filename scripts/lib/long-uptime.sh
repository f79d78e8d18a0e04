# What the end-to-end cases of long uptimes look at, on either front end: the display's pixels in a
# screenshot of Form1's client area at 96 dpi. Source this file.
#
#   display_ink SHOT                     "left right width": the display's leftmost and rightmost
#                                        pixel columns, and the client area's width
#   check_whole_display SHOT TEXT REFERENCE_SHOT REFERENCE_TEXT
#       fails unless the display in SHOT, showing TEXT, ends inside the client area with
#       background after it, and is as wide against the one in REFERENCE_SHOT, showing
#       REFERENCE_TEXT, as Tahoma sets the two texts
LONG_UPTIME_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Between the bottom of "Windows již běží:" and the top of the captions only the display draws.
display_ink() { /usr/bin/python3 "$LONG_UPTIME_LIB/display-ink.py" "$1" 27 54; }

# The width of the pixels of a text in the windows' Tahoma at the display's 32 px, as FreeType
# sets it outside the program.
tahoma_ink_width() {
  convert -font /usr/share/wine/fonts/tahoma.ttf -density 72 -pointsize 32 label:"$1" -trim \
    -format '%w' info:
}

check_whole_display() {
  local shot=$1 text=$2 reference=$3 reference_text=$4 left right width ref_left ref_right ignored
  read -r left right width < <(display_ink "$shot") || { echo "no display in $shot" >&2; return 1; }
  read -r ref_left ref_right ignored < <(display_ink "$reference")
  echo "display $text: pixels $left to $right of $width; $reference_text: $ref_left to $ref_right"
  if [ "$right" -gt $((width - 3)) ]; then
    echo "the display reaches the window's edge: $right of $width" >&2
    return 1
  fi
  # Renderers round each glyph apart: 4 px and 2.5 % of leeway, less than a digit (18 px).
  local expected leeway
  expected=$(((ref_right - ref_left) * $(tahoma_ink_width "$text") / $(tahoma_ink_width "$reference_text")))
  leeway=$((4 + expected / 40))
  if [ $((right - left - expected)) -gt "$leeway" ] || [ $((expected - right + left)) -gt "$leeway" ]; then
    echo "the display is $((right - left)) px wide, $expected expected for the whole text" >&2
    return 1
  fi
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

# in_uptime_program SECONDS PID-FILE PROGRAM [ARGS...]: the program at that uptime, in the
# background; its process id, the same in the namespace's parent, goes into PID-FILE.
in_uptime_program() {
  local uptime=$1 pid_file=$2
  shift 2
  in_uptime "$uptime" sh -c 'echo $$ >"$0" && exec "$@"' "$pid_file" "$@" &
  wait_until 30 test -s "$pid_file"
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
