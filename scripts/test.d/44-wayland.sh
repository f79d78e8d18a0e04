# The Qt program on Wayland desktops: sway on a headless output with waybar as its tray, and GNOME
# (gnome-shell headless with the AppIndicator extension, the program on XWayland there), driven
# through AT-SPI, one session per behaviour, run side by side. sway does not run as root: as root
# the sessions run as an unprivileged user of their own.
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
ctest --preset qt -L '^(sway|gnome-wayland)$' -j4
