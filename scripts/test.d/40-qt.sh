# The Qt desktop program: its in-process tests on the offscreen platform, then the end-to-end cases
# on the real program, each on its own throw-away desktop (Xvfb, openbox, trayer or a
# StatusNotifierItem host) with its own D-Bus session bus, driven by xdotool and AT-SPI, four at a
# time; the long uptimes, which need root for a time namespace, are stage 45's.
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
QT_QPA_PLATFORM=offscreen ctest --preset qt -L '^qt$'
ctest --preset qt -L '^e2e$' -LE '^(desktop|uptime)$' -j4
