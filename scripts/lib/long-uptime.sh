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

# in_uptime_program SECONDS PID-FILE PROGRAM [ARGS...]: the program at that uptime, in the
# background; its process id, the same in the namespace's parent, goes into PID-FILE.
in_uptime_program() {
  local uptime=$1 pid_file=$2
  shift 2
  in_uptime "$uptime" sh -c 'echo $$ >"$0" && exec "$@"' "$pid_file" "$@" &
  wait_until 30 test -s "$pid_file"
}
