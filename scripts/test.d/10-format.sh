# Every C++ source follows .clang-format.
set -euo pipefail
git ls-files -z -- '*.cpp' '*.h' | xargs -0 --no-run-if-empty clang-format --dry-run -Werror
