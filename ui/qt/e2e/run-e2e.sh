#!/usr/bin/env bash
# The end-to-end cases of the Qt program (cases/GROUP-BEHAVIOUR.sh) on a program CTest does not
# know, as the installed package's: four at a time, each with its own desktop; every case runs,
# and the ones that failed are named with their output at the end. In a build tree
# "ctest --preset qt -L e2e" runs the same cases.
# Usage: run-e2e.sh PATH-TO-tikomer SCREENSHOT-DIR [GROUP...]   (no GROUP: all of them but the
# long uptimes, which need root for a time namespace)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
shots=$(mkdir -p "$2" && realpath "$2")
shift 2

# A case is in GROUP when its name starts with GROUP- (second-start-hidden is in second-start).
in_groups() {
  local group
  for group in "$@"; do
    [[ $name != "$group"-* ]] || return 0
  done
  return 1
}
cases=()
for script in "$here"/cases/*.sh; do
  name=$(basename "$script" .sh)
  if { [ $# -eq 0 ] && ! in_groups uptime; } || { [ $# -gt 0 ] && in_groups "$@"; }; then
    cases+=("$name")
  fi
done
[ ${#cases[@]} -gt 0 ] || { echo "run-e2e: no case in the groups $*" >&2; exit 2; }

run_case() {
  if bash "$here/cases/$1.sh" "$program" "$shots/$1" >"$shots/$1.log" 2>&1; then
    echo "passed: $1"
  else
    echo "FAILED: $1"
  fi
}
export -f run_case
export here program shots
results=$(printf '%s\n' "${cases[@]}" | xargs -P 4 -I{} bash -c 'run_case {}')
echo "$results"
failed=$(grep '^FAILED: ' <<<"$results" | cut -d' ' -f2 || true)
for name in $failed; do
  echo "=== $name" >&2
  cat "$shots/$name.log" >&2
done
[ -z "$failed" ] || { echo "end-to-end: $(wc -w <<<"$failed") of ${#cases[@]} cases failed" >&2; exit 1; }
echo "end-to-end: all ${#cases[@]} cases passed (screenshots in $shots)"
