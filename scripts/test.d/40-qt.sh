# The Qt desktop program: its in-process tests on the offscreen platform, then the real program on a
# throw-away desktop (Xvfb, openbox, trayer) driven by xdotool, and under a StatusNotifierItem host.
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
QT_QPA_PLATFORM=offscreen ctest --preset qt
bash ui/qt/e2e/run-e2e.sh build/qt/ui/qt/tikomer build/qt/e2e-screenshots
bash ui/qt/e2e/status-notifier-e2e.sh build/qt/ui/qt/tikomer build/qt/e2e-screenshots
bash ui/qt/e2e/run-second-start.sh build/qt/ui/qt/tikomer build/qt/e2e-screenshots
bash ui/qt/a11y/run-a11y.sh build/qt/ui/qt/tikomer
