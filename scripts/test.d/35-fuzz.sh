# The X field's text fuzzed for a bounded time: the digit filter and the reader of X on arbitrary
# bytes under libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, against a plain reference.
# The seed corpus in the tree is only read; inputs found here go to the build directory.
set -euo pipefail
cmake --preset fuzz
cmake --build --preset fuzz
out=build/fuzz/run
mkdir -p "$out/corpus" "$out/artifacts"
build/fuzz/fuzz/fuzz_xtext -max_total_time="${TIKOMER_FUZZ_SECONDS:-60}" -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" "$out/corpus" fuzz/corpus/xtext
