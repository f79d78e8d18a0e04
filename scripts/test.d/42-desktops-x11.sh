# The Qt program on the X11 desktops its users have: each desktop case on its own Xvfb, window
# manager, panel and session bus, so that the desktops run side by side (ctest -L desktop).
set -euo pipefail
source scripts/lib/heavy-desktops.sh
cmake --preset qt
cmake --build --preset qt
# The Wayland desktops' cases, desktop cases too, are the next stage's.
others='sway|gnome-wayland|kde-wayland'
heavy='kde|gnome-x11|cinnamon'
if heavy_desktops_left_out 42-desktops-x11 'KDE Plasma, GNOME on X11 and Cinnamon' "$heavy"; then
  others+="|$heavy"
fi
ctest --preset qt -L '^desktop$' -LE "^($others)\$" -j"${TIKOMER_DESKTOP_JOBS:-4}"
