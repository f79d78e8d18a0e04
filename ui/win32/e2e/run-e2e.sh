#!/usr/bin/env bash
# Every end-to-end case, one after another, for a program that ctest does not run: another build,
# such as the shipped 32-bit one under another Wine. The prefix the cases copy is made first from
# TIKOMER_WINEPREFIX (by default build/e2e-wineprefix) with the Wine that wine-session.sh picks
# (TIKOMER_WINE, TIKOMER_WINESERVER, WINEARCH as set). The long uptimes, which need root for their
# time namespaces, are left to their own stage. Reports each case and ends with 1 when one failed.
#
#   run-e2e.sh <tikomer.exe> <screenshot folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
prepared=${TIKOMER_WINEPREFIX:-$root/build/e2e-wineprefix}
bash "$here/prepare-prefix.sh" "$prepared"
export TIKOMER_E2E_PREFIX=$prepared
failed=()
for case_file in "$here"/cases/*.sh; do
  name=$(basename "$case_file" .sh)
  [[ $name != uptime-* ]] || continue
  echo "e2e: $name"
  bash "$case_file" "$1" "$2" || failed+=("$name")
done
[ ${#failed[@]} -eq 0 ] || { echo "e2e: failed: ${failed[*]}" >&2; exit 1; }
echo "e2e: all passed"
