# The display at long uptimes on both front ends: the real programs started in a Linux time
# namespace that moves their boot-time and monotonic clocks on, up to the kernel's largest offset
# (53 375 days). Making the namespace needs root (as_root); the programs run as the caller.
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
ctest --preset qt -L '^uptime$' -j2
# The Windows program under Wine, with a wineserver of its own inside the namespace.
cmake --preset win64
cmake --build --preset win64 -j2
# ctest lists every test program's cases first, the Windows ones under Wine: in the project's prefix,
# made and started beforehand, as the Windows stage does, so that a cold first start of Wine is not
# taken for a test program that hangs.
source scripts/lib/wine-session.sh
trap wine_stop EXIT
wine_start
ctest --preset win64 -L '^uptime$'
