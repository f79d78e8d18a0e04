# The display at long uptimes: the real program started in a Linux time namespace that moves its
# boot-time and monotonic clocks on, up to the kernel's largest offset (53 375 days). Making the
# namespace needs root (as_root); the program runs as the caller.
set -euo pipefail
cmake --preset qt
cmake --build --preset qt
ctest --preset qt -L '^uptime$' -j2
