#!/usr/bin/env bash
# The files made from debian/changelog: a changelog of two releases gives the AppStream releases
# and the manual page's date as expected, and a changelog that does not begin with the version
# being built stops the build with a message that says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# make_release_files VERSION: makes the files from $work/changelog into $work/out.
make_release_files() {
  rm -rf "$work/out"
  mkdir "$work/out"
  sed 's|@SCREENSHOTS_URL@|https://tikomer.cz/docs/screenshots/|' \
    "$here/../cz.tikomer.tikomer.metainfo.xml.in" >"$work/metainfo.xml.in"
  "$here/../release-files" "$work/changelog" "$1" "$work/metainfo.xml.in" "$here/../tikomer.1.in" \
    "$work/out/metainfo.xml" "$work/out/tikomer.1" 2>&1
}

# Items with XML's and YAML's special characters, one that goes on over two lines, and a release
# dated late in the day in another time zone, whose day in UTC is the next. appstreamcli gives a
# release of one item as a paragraph.
cat >"$work/changelog" <<'EOF2'
tikomer (1.1.0) unstable; urgency=medium

  * Fixes & <changes>; "quoted", a back\slash: and - more.
  * A second item that goes on
    on a second line.

 -- Tikomer developers <developers@tikomer.cz>  Sun, 03 Jan 2027 23:30:00 -0100

tikomer (1.0.0) unstable; urgency=medium

  * First release.

 -- Tikomer developers <developers@tikomer.cz>  Thu, 29 Feb 2024 12:00:00 +0000
EOF2
make_release_files 1.1.0 >"$work/log" || { cat "$work/log" >&2; fail "a good changelog was refused"; }

appstreamcli validate --pedantic --no-net "$work/out/metainfo.xml" >"$work/validate.log" ||
  { cat "$work/validate.log" >&2; fail "metainfo does not validate"; }
releases=$(sed -n '/<releases>/,/<\/releases>/p' "$work/out/metainfo.xml" | sed 's/^ *//')
expected_releases='<releases>
<release type="stable" version="1.1.0" date="2027-01-04T00:00:00Z">
<description>
<ul>
<li>Fixes &amp; &lt;changes&gt;; "quoted", a back\slash: and - more.</li>
<li>A second item that goes on on a second line.</li>
</ul>
</description>
</release>
<release type="stable" version="1.0.0" date="2024-02-29T00:00:00Z">
<description>
<p>First release.</p>
</description>
</release>
</releases>'
[ "$releases" = "$expected_releases" ] ||
  fail "releases:"$'\n'"$(diff <(echo "$expected_releases") <(echo "$releases"))"
header=$(sed -n 1p "$work/out/tikomer.1")
[ "$header" = '.TH TIKOMER 1 "2027-01-04" "Tikomer 1.1.0" "User Commands"' ] ||
  fail "manual page header: $header"

if make_release_files 1.2.0 >"$work/log"; then
  fail "a changelog that begins with 1.1.0 was taken for 1.2.0"
fi
grep -qF "begins with 1.1.0, not with this version, 1.2.0" "$work/log" ||
  fail "unexpected message for another version:"$'\n'"$(cat "$work/log")"
echo "release files: made right from a changelog of two releases; another version refused"
