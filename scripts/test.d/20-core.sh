# The core builds and passes its tests with warnings as errors, and includes no GUI or platform header.
set -euo pipefail
if grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qt|windows\.h|winuser\.h|shellapi\.h|commctrl\.h|X11/|gtk|wayland)' clock notify; then
  echo "clock/ and notify/ must not include GUI or platform headers" >&2
  exit 1
fi
cmake --preset core
cmake --build --preset core
ctest --preset core
