# The Debian package of the Linux program: lintian finds no error or warning, two builds of the
# commit in different folders give the same bytes, the control data and installed files are what
# package managers, software centres and man read, the installed program runs end to end, and
# purging it leaves nothing behind.
set -euo pipefail
source scripts/lib/as-root.sh
work=$(mktemp -d)
# The throw-away root's files are root's, as dpkg installs them.
trap 'as_root rm -rf "$work/root"; rm -rf "$work"' EXIT

bash packaging/linux/tests/check-release-files.sh

version=$(sed -n 's/^project(Tikomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
deb=build/packages/tikomer_${version}_${arch}.deb
rm -f "$deb"
bash scripts/package >/dev/null
[ -f "$deb" ] || { echo "scripts/package made no $deb" >&2; exit 1; }

# lintian as Debian runs it on its archive, with the pedantic tags listed too. The informational
# tags fixed once stay fixed; hardening-no-fortify-functions stays while the compiler proves every
# call that _FORTIFY_SOURCE could check safe.
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; echo "lintian reports errors or warnings" >&2; exit 1; }
grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/lintian: /'
! grep -E '^I: .* (hardening-no-bindnow|binary-has-unneeded-section) ' "$work/lintian.log" ||
  { echo "lintian: lazy binding or unneeded sections are back" >&2; exit 1; }
# The stack protector, which lintian does not check.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/tikomer >"$work/tikomer"
grep -qw __stack_chk_fail <<<"$(nm -D --undefined-only "$work/tikomer")" ||
  { echo "tikomer is built without the stack protector" >&2; exit 1; }

# Reproducible: the same commit built again elsewhere gives the same bytes, every file dated at
# the last commit.
bash scripts/package "$work/again" >/dev/null
cmp "$deb" "$work/again/packages/${deb##*/}" ||
  { echo "a second build of the commit differs" >&2; exit 1; }
epoch=$(git log -1 --format=%ct)
stamps=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
[ "$stamps" = "$(date -u -d "@$epoch" '+%F %T')" ] ||
  { printf 'files dated otherwise than the last commit:\n%s\n' "$stamps" >&2; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tikomer ] && [ "$(field Version)" = "$version" ]
grep -q 'libqt6widgets6' <<<"$(field Depends)" ||
  { echo "Depends lacks Qt: $(field Depends)" >&2; exit 1; }
[ "$(field Recommends)" = "fonts-wine, qt6-wayland" ]
[ "$(field Suggests)" = gnome-shell-extension-appindicator ]
# The maintainer is the licence's holder, at an address outside the reserved .invalid domain.
holder=$(sed -n 's/^Copyright (c) [0-9, -]* //p' LICENSE)
maintainer=$(field Maintainer)
[[ $maintainer =~ ^"$holder <"[^@]+@[a-z0-9.-]+">"$ && $maintainer != *".invalid>" ]] ||
  { echo "Maintainer is not \"$holder\" at a real address: $maintainer" >&2; exit 1; }
synopsis=$(field Description | sed -n 1p)
for word in uptime clock tray; do
  grep -qw "$word" <<<"$synopsis" || { echo "synopsis lacks \"$word\": $synopsis" >&2; exit 1; }
done
grep -q 'notification area' <<<"$(field Description)"

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The throw-away root holds only this package; its libraries come from the machine.
as_root dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; exit 1; }
grep -qx /usr/bin/tikomer <<<"$(dpkg --root="$root" -L tikomer)"
share=$root/usr/share
cmp "$share/doc/tikomer/copyright" LICENSE
cmp "$share/applications/cz.tikomer.tikomer.desktop" packaging/linux/cz.tikomer.tikomer.desktop
desktop-file-validate "$share/applications/cz.tikomer.tikomer.desktop"

icons=0
for icon in "$share"/icons/hicolor/*x*/apps/cz.tikomer.tikomer.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file -b "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
    { echo "$icon is not $size: $(file -b "$icon")" >&2; exit 1; }
  icons=$((icons + 1))
done
[ "$icons" -eq 8 ] || { echo "expected 8 sized icons, found $icons" >&2; exit 1; }
file -b "$share/icons/hicolor/scalable/apps/cz.tikomer.tikomer.svg" | grep -q SVG

# The changelog is debian/changelog, whose newest release is the version built; the AppStream
# releases begin with it.
[ "$(dpkg-parsechangelog -S Version)" = "$version" ] ||
  { echo "debian/changelog begins with $(dpkg-parsechangelog -S Version), not $version" >&2; exit 1; }
zcat "$share/doc/tikomer/changelog.gz" | cmp - debian/changelog ||
  { echo "the package's changelog is not debian/changelog" >&2; exit 1; }
release_day=$(date -u -d "@$(dpkg-parsechangelog -S Timestamp)" +%F)
metainfo=$share/metainfo/cz.tikomer.tikomer.metainfo.xml
grep -q "<release type=\"stable\" version=\"$version\" date=\"${release_day}T00:00:00Z\">" "$metainfo" ||
  { echo "the AppStream releases do not begin with $version of $release_day" >&2; exit 1; }

# The manual page: man formats it without a warning, and it names what a user needs to know.
man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/tikomer.1.gz" 2>"$work/man.log" >/dev/null
[ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; exit 1; }
page=$(MANWIDTH=200 man -l "$share/man/man1/tikomer.1.gz" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES; do
  grep -qx "$section" <<<"$page" || { echo "manual page lacks $section" >&2; exit 1; }
done
grep -q 'notification area' <<<"$page" && grep -q 'no options' <<<"$page"

# AppStream: valid to the pedantic rules; its screenshots are the README's own.
appstreamcli validate --pedantic --no-net "$metainfo"
url=$(sed -n 's/^set(TIKOMER_SCREENSHOTS_URL "\([^"]*\)".*/\1/p' packaging/linux/CMakeLists.txt)
mapfile -t shots < <(sed -n 's|.*<image type="source">\(.*\)</image>|\1|p' "$metainfo")
[ ${#shots[@]} -ge 1 ] || { echo "no screenshots in the metadata" >&2; exit 1; }
for shot in "${shots[@]}"; do
  name=${shot#"$url"}
  [ "$name" != "$shot" ] || { echo "screenshot outside $url: $shot" >&2; exit 1; }
  [ -f "docs/screenshots/$name" ] || { echo "no docs/screenshots/$name" >&2; exit 1; }
  grep -qF "(docs/screenshots/$name)" README.md ||
    { echo "README does not show $name" >&2; exit 1; }
done

# Once installed, a software-centre search finds it by each keyword: the throw-away root's
# metadata stands in for the machine's own, in a mount namespace of its own.
search() {
  rm -rf "$work/appstream-cache"
  LANGUAGE=$1 unshare --user --map-root-user --mount sh -c '
    mount --bind "$1/usr/share/metainfo" /usr/share/metainfo &&
      mount --bind "$1/usr/share/applications" /usr/share/applications &&
      appstreamcli search "$2" --cachepath="$3" --no-cache' sh "$root" "$2" "$work/appstream-cache"
}
for query in C:uptime C:clock C:tray cs:doba cs:čas cs:uptime; do
  grep -q '^[^:]*: cz\.tikomer\.tikomer ' <<<"$(search "${query%%:*}" "${query#*:}")" ||
    { echo "appstreamcli search ${query#*:} (${query%%:*}) does not find it" >&2; exit 1; }
done

# The installed program, end to end: it starts, counts, hides to the tray, comes back and ends.
bash ui/qt/e2e/run-e2e.sh "$root/usr/bin/tikomer" build/deb/e2e-screenshots

# Purged, it leaves nothing behind.
as_root dpkg --root="$root" --purge tikomer >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; exit 1; }
left=$(find "$root" -path "$root/var" -prune -o ! -type d -print)
[ -z "$left" ] || { printf 'purging left:\n%s\n' "$left" >&2; exit 1; }
