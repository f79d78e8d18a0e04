# The Windows program: both executables built with mingw-w64 and checked to import system DLLs
# only; the x86_64 build's tests under Wine at 96 and at 144 dpi in the project's own prefix,
# build/wineprefix, then the end-to-end cases, the real program driven on throw-away desktops,
# each with a desktop and a prefix of its own.
set -euo pipefail
cmake --preset win32
cmake --build --preset win32 -j2
cmake --preset win64
cmake --build --preset win64 -j2
bash ui/win32/tests/check-imports.sh build/win32/ui/win32/tikomer.exe build/win64/ui/win32/tikomer.exe

source scripts/lib/desktop-session.sh
source scripts/lib/wine-session.sh
# Under set -e, desktop_stop's wait on a killed process would end this script: call it as a test.
stop_all() {
  wine_stop
  desktop_stop || true
}
trap stop_all EXIT
desktop_start --no-tray
wine_start
wine_keep_desktop
wine_dpi 96
ctest --preset win64 -LE e2e
wine_dpi 144
ctest --preset win64 -R 'win32\.(ScreenScalingTest|LayoutTest\.StartsWith)'
wine_dpi 96
stop_all
trap - EXIT
ctest --preset win64 -L e2e -LE uptime -j4
