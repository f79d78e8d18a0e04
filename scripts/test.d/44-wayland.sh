# The Qt program on Wayland desktops: sway on a headless output with waybar as its tray, GNOME
# (gnome-shell headless with the AppIndicator extension, the program on XWayland there) and KDE
# Plasma (kwin_wayland on a virtual output with plasmashell, the program a native Wayland client),
# driven through AT-SPI, one session per behaviour, run side by side. sway does not run as root:
# as root the sessions run as an unprivileged user of their own.
set -euo pipefail
source scripts/lib/heavy-desktops.sh
cmake --preset qt
cmake --build --preset qt
desktops='sway|gnome-wayland'
heavy_desktops_left_out 44-wayland 'KDE Plasma on Wayland' kde-wayland || desktops+='|kde-wayland'
ctest --preset qt -L "^($desktops)\$" -j4
