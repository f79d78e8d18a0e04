# The Qt program on the X11 desktops its users have: each desktop case on its own Xvfb, window
# manager, panel and session bus, so that the desktops run side by side (ctest -L desktop).
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
# The Wayland desktops' cases, desktop cases too, are the next stage's. KDE Plasma, GNOME and
# Cinnamon start whole shells, about three minutes of two processors per desktop: on a machine
# with fewer than four processors they would take the whole run past its time, and are left to
# be run by their labels (TIKOMER_FULL_DESKTOPS=1 runs them anyway).
others='sway|gnome-wayland'
if [ "${TIKOMER_FULL_DESKTOPS:-}" != 1 ] && [ "$(nproc)" -lt 4 ]; then
  others+='|kde|gnome-x11|cinnamon'
  echo "42-desktops-x11: $(nproc) processors: KDE Plasma, GNOME on X11 and Cinnamon left out;" \
    "ctest --preset qt -L 'kde|gnome-x11|cinnamon' runs them"
fi
ctest --preset qt -L '^desktop$' -LE "^($others)\$" -j"${TIKOMER_DESKTOP_JOBS:-4}"
