# Which desktops a test stage runs on a small machine. KDE Plasma, GNOME and Cinnamon start whole
# shells: on X11 about three minutes of two processors per desktop, KDE Plasma on Wayland about a
# minute of processor time for its cases. On a machine with fewer than four processors they would
# take the whole run past its time, and are left to be run by their labels (TIKOMER_FULL_DESKTOPS=1
# runs them anyway). Source this file.
#
#   heavy_desktops_left_out STAGE WHAT LABELS   true, saying so, when the desktops WHAT, of the
#                                               ctest labels LABELS (a|b), are left out here
heavy_desktops_left_out() {
  [ "${TIKOMER_FULL_DESKTOPS:-}" != 1 ] && [ "$(nproc)" -lt 4 ] || return 1
  echo "$1: $(nproc) processors: $2 left out; ctest --preset qt -L '^($3)\$' runs them"
}
