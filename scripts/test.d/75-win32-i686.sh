# The shipped 32-bit Windows program, run. This machine's kernel runs no 32-bit code, so qemu's
# i386 emulator, registered for this stage only, runs 32-bit Wine in a Debian root of its own
# (scripts/lib/i686-root.sh; built once, then taken from /var/cache/tikomer). There: the i686
# build's tests, the Windows program's at 96 and at 144 dpi, then the end-to-end script on
# tikomer-32bit.exe as it is in the Windows zip, in a 64-bit prefix and once more in a pure 32-bit
# one. The emulator's registration, the root and the chroot take root, through sudo for a
# developer who is not root; the tests run as the caller.
set -euo pipefail
source scripts/lib/i686-root.sh
source scripts/lib/desktop-session.sh

# The tests' Wine, and the prefix they share with the first end-to-end run.
export TIKOMER_WINE=$PWD/cmake/toolchains/wine32-run
export TIKOMER_WINESERVER=$PWD/scripts/i686/wineserver
export TIKOMER_WINEPREFIX=$PWD/build/wineprefix-i686
# The end-to-end runs' screen reader, of the same architecture as the program.
export TIKOMER_ACCESSIBLE_PROBE=$PWD/build/win32-test/ui/win32/e2e/accessible-probe.exe
source scripts/lib/wine-session.sh

# Whatever happens, the handler goes and what the stage started stops.
cleanup() {
  i686_emulator_stop
  wine_stop
  # Under set -e, its wait on a killed process would end this script: call it as a test.
  desktop_stop || true
}
trap cleanup EXIT
# A signal cleans up at once and silently: when it also took the log's reader, as cancelling a run
# does, bash's first write would end it by SIGPIPE before the EXIT trap.
trap 'cleanup >/dev/null 2>&1; exit 129' HUP
trap 'cleanup >/dev/null 2>&1; exit 130' INT
trap 'cleanup >/dev/null 2>&1; exit 143' TERM

i686_emulator_start
i686_root_ensure

cmake --preset win32-test
cmake --build --preset win32-test -j2
[ -f "$TIKOMER_ACCESSIBLE_PROBE" ] || { echo "i686: no $TIKOMER_ACCESSIBLE_PROBE" >&2; exit 1; }

# The very executable users download: the zip's, not a build of its own.
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target tikomer
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target windows-zip
version=$(sed -n 's/^project(Tikomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=build/win32/packaging/windows/Tikomer-$version-windows.zip
member=Tikomer-$version/tikomer-32bit.exe
shipped=build/win32-test/shipped
rm -rf "$shipped"
unzip -q -j "$zip" "$member" -d "$shipped"
exe=$shipped/tikomer-32bit.exe
in_zip=$(unzip -p "$zip" "$member" | sha256sum | cut -d' ' -f1)
run_here=$(sha256sum "$exe" | cut -d' ' -f1)
echo "sha256 $in_zip  $zip: $member"
echo "sha256 $run_here  $exe (run below)"
[ "$in_zip" = "$run_here" ] || { echo "the executable run is not the zip's" >&2; exit 1; }

desktop_start --no-tray
wine_start
wine_keep_desktop
wine_dpi 96
# The Windows program's tests, each case in a program of its own as for x86_64; the core's suites in
# one program each, since a start of 32-bit Wine per case would take minutes under the emulator.
ctest --preset win32-test -R '^win32\.'
for suite in clock/tests/clock_tests notify/tests/notify_tests; do
  "$WINE" "build/win32-test/$suite.exe" --gtest_brief=1
done
wine_dpi 144
ctest --preset win32-test -R 'win32\.(ScreenScalingTest|LayoutTest\.StartsWith)'
wine_dpi 96
# The end-to-end runs start their own desktop and wineserver.
wine_stop
desktop_stop || true

bash ui/win32/e2e/run-e2e.sh "$exe" build/win32-test/e2e-screenshots

# As on a 32-bit Windows: a prefix with 32-bit Wine alone.
pure=$PWD/build/wineprefix-win32
TIKOMER_WINEPREFIX=$pure WINEARCH=win32 \
  bash ui/win32/e2e/run-e2e.sh "$exe" build/win32-test/e2e-screenshots-win32
grep -qx '#arch=win32' "$pure/system.reg" || { echo "$pure is not a 32-bit prefix" >&2; exit 1; }
