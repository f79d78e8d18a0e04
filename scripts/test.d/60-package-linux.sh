# The Linux program's installed files and its Debian package: the desktop entry and metadata
# validate, every icon has its folder's size, and the .deb installs into a throw-away root whose
# program then runs end to end.
set -euo pipefail
cmake --preset qt >/dev/null
cmake --build --preset qt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stage=$work/stage
DESTDIR=$stage cmake --install build/qt --prefix /usr >/dev/null
share=$stage/usr/share
desktop-file-validate "$share/applications/cz.tikomer.tikomer.desktop"
appstreamcli validate --no-net "$share/metainfo/cz.tikomer.tikomer.metainfo.xml"

icons=0
for icon in "$share"/icons/hicolor/*x*/apps/cz.tikomer.tikomer.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file -b "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
    { echo "$icon is not $size: $(file -b "$icon")" >&2; exit 1; }
  icons=$((icons + 1))
done
[ "$icons" -eq 8 ] || { echo "expected 8 sized icons, found $icons" >&2; exit 1; }
file -b "$share/icons/hicolor/scalable/apps/cz.tikomer.tikomer.svg" | grep -q SVG

cpack --preset deb >/dev/null
deb=$(ls build/packages/tikomer_*_amd64.deb)
field() { dpkg-deb --field "$deb" "$1"; }
version=$(sed -n 's/^project(Tikomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(field Package)" = tikomer ] && [ "$(field Version)" = "$version" ]
field Depends | grep -q 'libqt6widgets6' || { echo "Depends lacks Qt: $(field Depends)" >&2; exit 1; }
[ "$(field Recommends)" = fonts-wine ]
field Maintainer | grep -q .
field Description | grep -q 'notification area'

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The throw-away root holds only this package; its libraries come from the machine.
dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; exit 1; }
dpkg --root="$root" -L tikomer | grep -qx /usr/bin/tikomer
grep -q "Permission is hereby granted" "$root/usr/share/doc/tikomer/copyright"
cmp "$root/usr/share/applications/cz.tikomer.tikomer.desktop" \
  "$share/applications/cz.tikomer.tikomer.desktop"

# The installed program, end to end: it starts, counts, hides to the tray, comes back and ends.
bash ui/qt/e2e/run-e2e.sh "$root/usr/bin/tikomer" build/qt/package-e2e-screenshots
