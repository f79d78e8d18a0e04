# The Qt program on native Wayland: sway on a headless output with waybar as its tray, driven
# through AT-SPI, one session per behaviour. sway does not run as root: as root the sessions run
# as an unprivileged user of their own.
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
shots=build/qt/e2e-screenshots
for behaviour in start tray box-refuses-close konec no-qt-wayland; do
  echo "--- sway: $behaviour"
  bash "ui/qt/e2e/wayland/sway-$behaviour.sh" build/qt/ui/qt/tikomer "$shots/e2e.qt.sway.$behaviour"
done
