# The Qt program on the X11 desktops its users have: each desktop case on its own Xvfb, window
# manager, panel and session bus, so that the desktops run side by side (ctest -L desktop).
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
# The Wayland desktops' cases, desktop cases too, are the next stage's.
ctest --preset qt -L '^desktop$' -LE '^(sway|gnome-wayland)$' -j"${TIKOMER_DESKTOP_JOBS:-4}"
