# The core tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cmake --preset core-sanitize
cmake --build --preset core-sanitize
ctest --preset core-sanitize
