#!/usr/bin/env bash
# The files made from NEWS: a NEWS of two releases gives the Debian changelog, the AppStream
# releases and the manual page's date as expected, and each kind of fault in NEWS stops the build
# with a message that names it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_release_files VERSION: makes the files from $work/NEWS into $work/out; prints CMake's output.
make_release_files() {
  rm -rf "$work/out"
  mkdir "$work/out"
  cmake -DNEWS="$work/NEWS" -DVERSION="$1" \
    -DMAINTAINER="Tikomer developers <developers@tikomer.cz>" -DGZIP="$(command -v gzip)" \
    -DSCREENSHOTS_URL=https://tikomer.cz/docs/screenshots/ \
    -DMETAINFO_IN="$here/../cz.tikomer.tikomer.metainfo.xml.in" \
    -DMANPAGE_IN="$here/../tikomer.1.in" \
    -DMETAINFO="$work/out/metainfo.xml" -DCHANGELOG="$work/out/changelog.gz" \
    -DMANPAGE="$work/out/tikomer.1.gz" -P "$here/../ReleaseFiles.cmake" 2>&1
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cat >"$work/NEWS" <<'EOF'
Tikomer 1.1.0 (2027-01-04)

- Fixes & <changes>; and more.
- A second item that goes on
  on a second line.

Tikomer 1.0.0 (2024-02-29)
- First release.
EOF
make_release_files 1.1.0 >"$work/log" || { cat "$work/log" >&2; fail "a good NEWS was refused"; }

# Debian's weekdays and dates, as date(1) writes them.
expected=$(
  cat <<EOF
tikomer (1.1.0) unstable; urgency=medium

  * Fixes & <changes>; and more.
  * A second item that goes on
    on a second line.

 -- Tikomer developers <developers@tikomer.cz>  $(date -u -R -d '2027-01-04 12:00')

tikomer (1.0.0) unstable; urgency=medium

  * First release.

 -- Tikomer developers <developers@tikomer.cz>  $(date -u -R -d '2024-02-29 12:00')
EOF
)
actual=$(zcat "$work/out/changelog.gz")
[ "$actual" = "$expected" ] || fail "changelog:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
file -b "$work/out/changelog.gz" | grep -q 'max compression' || fail "changelog not gzip -9"
zcat "$work/out/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = 1.1.0 ] ||
  fail "dpkg-parsechangelog does not read the changelog"

appstreamcli validate --pedantic --no-net "$work/out/metainfo.xml" >"$work/validate.log" ||
  { cat "$work/validate.log" >&2; fail "metainfo does not validate"; }
releases=$(sed -n '/<releases>/,/<\/releases>/p' "$work/out/metainfo.xml" | sed 's/^ *//')
expected_releases='<releases>
<release version="1.1.0" date="2027-01-04">
<description>
<ul>
<li>Fixes &amp; &lt;changes&gt;; and more.</li>
<li>A second item that goes on on a second line.</li>
</ul>
</description>
</release>
<release version="1.0.0" date="2024-02-29">
<description>
<ul>
<li>First release.</li>
</ul>
</description>
</release>
</releases>'
[ "$releases" = "$expected_releases" ] || fail "releases:"$'\n'"$releases"
header=$(zcat "$work/out/tikomer.1.gz" | sed -n 1p)
[ "$header" = '.TH TIKOMER 1 "2027-01-04" "Tikomer 1.1.0" "User Commands"' ] ||
  fail "manual page header: $header"

# The weekday of a date in every month, in leap years and others, and around the centuries' rule.
dates=(2099-12-31 2000-11-30 1900-10-01 2026-09-15 2025-08-31 2024-07-04 2023-06-30 2022-05-01
  2021-04-30 2020-03-01 2100-02-28 2000-01-01)
: >"$work/NEWS"
for ((i = 0; i < ${#dates[@]}; i++)); do
  printf 'Tikomer 1.0.%d (%s)\n- Release %d.\n\n' $((${#dates[@]} - i)) "${dates[i]}" "$i" \
    >>"$work/NEWS"
done
make_release_files 1.0.${#dates[@]} >"$work/log" ||
  { cat "$work/log" >&2; fail "twelve releases refused"; }
actual=$(zcat "$work/out/changelog.gz" | sed -n 's/^ -- .*>  //p')
expected=$(for date in "${dates[@]}"; do date -u -R -d "$date 12:00"; done)
[ "$actual" = "$expected" ] ||
  fail "changelog dates:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

# Each fault: NEWS, the version being built, and the message expected.
faults=(
  $'Tikomer 1.0.0 (2026-12-15)\n- An item.'
  1.1.0 'NEWS begins with 1.0.0, not with this version, 1.1.0'

  $'Tikomer 1.0.0 (2026-12-15)\n\n- An item.\nA stray line.'
  1.0.0 'NEWS:4: not a release line, an item or its continuation: A stray line.'

  $'- An item before any release.'
  1.0.0 'NEWS:1: not a release line'

  $'Tikomer 1.0.0 (2026-12-15)\n- An item of 79 bytes: '"$(printf 'x%.0s' {1..55})."
  1.0.0 'NEWS:2: longer than 78 bytes'

  $'Tikomer 1.1.0 (2027-01-04)\n\nTikomer 1.0.0 (2026-12-15)\n- An item.'
  1.1.0 'release 1.1.0 has no items'

  $'Tikomer 1.0.0 (2026-13-15)\n- An item.'
  1.0.0 'no such date: 2026-13-15'

  ''
  1.0.0 'NEWS: no release'
)
for ((i = 0; i < ${#faults[@]}; i += 3)); do
  printf '%s\n' "${faults[i]}" >"$work/NEWS"
  if make_release_files "${faults[i + 1]}" >"$work/log"; then
    fail "NEWS accepted:"$'\n'"${faults[i]}"
  fi
  # CMake wraps long messages; the message is compared on one line.
  tr -s ' \n' ' ' <"$work/log" | grep -qF "${faults[i + 2]}" ||
    fail "expected \"${faults[i + 2]}\" for:"$'\n'"${faults[i]}"$'\n'"got:"$'\n'"$(cat "$work/log")"
done
echo "release files: $((${#faults[@]} / 3)) faults refused, a good NEWS made right"
