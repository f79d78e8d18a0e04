# The Windows installers: two builds of a commit give the same bytes; their tables install per user
# only, with the icon and the uninstall entry's properties; under Wine, in a prefix of their own,
# each installs quietly, its Start-menu shortcut starts the installed program, which "Konec" ends,
# a second install of the same, a higher or the other architecture's version leaves one copy, an
# older one is refused, and the uninstall leaves the prefix's files and registry as they were.
set -euo pipefail
source scripts/lib/windows-package.sh
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(sed -n 's/^project(Tikomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=build/win32/packaging/windows
msi() { echo "$out/Tikomer-$version-$1.msi"; }
rm -f "$(msi x64)" "$(msi x86)"
windows_package windows-msi
again=build/windows-msi-again
rm -f "$again/win32/packaging/windows"/*.msi
windows_package windows-msi "$again"
for arch in x64 x86; do
  cmp "$(msi $arch)" "$again/win32/packaging/windows/Tikomer-$version-$arch.msi" ||
    { echo "two builds of the same commit gave different $arch installers" >&2; exit 1; }
done

fail() {
  echo "msi: $*" >&2
  exit 1
}
# table MSI NAME: the rows of a table, without its three header lines.
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
# column MSI TABLE KEY N: column N of the table's row whose first column is KEY.
column() { table "$1" "$2" | awk -F'\t' -v key="$3" -v n="$4" '$1 == key { print $n }'; }

work=$(mktemp -d)
program_pid=
stop_all() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  wine_stop 2>/dev/null || true
  desktop_stop 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT
publisher=$(grep -m1 '^Copyright ' LICENSE | sed 's/^Copyright ([cC]) [0-9, -]* //')
declare -A upgrade_code
for arch in x64 x86; do
  package=$(msi $arch)
  case $arch in
    x64) bits=64 template='x64;' ;;
    x86) bits=32 template='Intel;' ;;
  esac
  summary=$(msiinfo suminfo "$package")
  grep -q "^Template: $template" <<<"$summary" || fail "$arch: $(grep Template <<<"$summary")"
  # Word count bit 3: the package needs no elevation.
  source=$(sed -n 's/^Source: \([0-9]*\).*/\1/p' <<<"$summary")
  [ $((source & 8)) -ne 0 ] || fail "$arch: the package asks for elevation (source $source)"

  [ -z "$(column "$package" Property ALLUSERS 2)" ] || fail "$arch: ALLUSERS makes it per machine"
  table "$package" LaunchCondition | grep -q $'^Installed OR VersionNT >= 600\t' ||
    fail "$arch: installs on Windows older than Vista"
  for property in ProductName=Tikomer ProductVersion="$version" Manufacturer="$publisher"; do
    [ "$(column "$package" Property "${property%%=*}" 2)" = "${property#*=}" ] ||
      fail "$arch: ${property%%=*} is '$(column "$package" Property "${property%%=*}" 2)'"
  done
  column "$package" Property ARPCOMMENTS 2 | grep -q 'MIT License: LICENSE.txt' ||
    fail "$arch: the uninstall entry's comment names no licence"
  upgrade_code[$arch]=$(column "$package" Property UpgradeCode 2)

  # Every component's key path is a value under HKCU (root 1); every folder is in the user's
  # local application data or Start menu.
  table "$package" Component | awk -F'\t' '{ print $1, $4, $6 }' |
    while read -r component attributes key_path; do
      [ $((attributes & 4)) -ne 0 ] || fail "$arch: $component's key path is not a registry value"
      [ "$(column "$package" Registry "$key_path" 2)" = 1 ] || fail "$arch: $component is not under HKCU"
    done
  [ -z "$(table "$package" Registry | awk -F'\t' '$2 != 1')" ] || fail "$arch: a value not under HKCU"
  roots=$(table "$package" Directory | awk -F'\t' '$3 == "." || $2 == "" { print $1 }' | sort | tr '\n' ' ')
  [ "$roots" = "LocalAppDataFolder ProgramMenuFolder TARGETDIR " ] || fail "$arch: folders in $roots"
  [ "$(column "$package" File Exe 3)" = "tikomer-${bits}bit.exe" ] || fail "$arch: the wrong executable"

  # The icon of the uninstall entry and the shortcut is the program's own; the shortcut is a plain
  # link to the installed executable, not an advertised one that names a feature.
  icon=$(column "$package" Property ARPPRODUCTICON 2)
  (cd "$work" && msiinfo extract "$OLDPWD/$package" "Icon.$icon" >"$arch.ico")
  cmp -s "$work/$arch.ico" build/win32/icons/tikomer.ico || fail "$arch: the icon is not tikomer.ico"
  shortcuts=$(table "$package" Shortcut | awk -F'\t' '{ print $2, $3, $9, $5 }')
  [ "$shortcuts" = "ProgramMenuFolder Tikomer $icon [INSTALLFOLDER]tikomer-${bits}bit.exe" ] ||
    fail "$arch: the shortcuts (folder, name, icon, target): $shortcuts"
done
[ "${upgrade_code[x64]}" != "${upgrade_code[x86]}" ] || fail "both architectures share an upgrade code"
# Each package removes its own older versions and the other architecture's (attribute 2 only
# detects).
for pair in "x64 x86" "x86 x64"; do
  read -r arch other <<<"$pair"
  for code in "${upgrade_code[$arch]}" "${upgrade_code[$other]}"; do
    table "$(msi $arch)" Upgrade | awk -F'\t' -v code="$code" '$1 == code && int($5 / 2) % 2 == 0' | grep -q . ||
      fail "$arch: no upgrade removes $code"
  done
done

# A version above this one, to upgrade to: the patch number plus one.
higher=${version%.*}.$((${version##*.} + 1))
for arch in x64 x86; do
  case $arch in x64) bits=64 ;; x86) bits=32 ;; esac
  files=$out/Tikomer-$version
  cmake -DMSI="$work/Tikomer-$higher-$arch.msi" -DARCH=$arch -DVERSION="$higher" \
    -DEXE="$files/tikomer-${bits}bit.exe" -DLICENSE="$files/LICENSE.txt" \
    -DNOTICES="$files/THIRD-PARTY-NOTICES.txt" -DICON=build/win32/icons/tikomer.ico \
    -DWXS=packaging/windows/Tikomer.wxs -DWORK="$work/msi-$arch" -P packaging/windows/MakeMsi.cmake
done

source scripts/lib/desktop-session.sh
source scripts/lib/xdotool-helpers.sh
# Wine's own prefix for these tests, made anew, and a home of its own: Wine would add the
# shortcut's menu entry and icons to the home's desktop menus.
export TIKOMER_WINEPREFIX=$PWD/build/wineprefix-msi
rm -rf "$TIKOMER_WINEPREFIX"
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
source scripts/lib/wine-session.sh
desktop_start
wine_start
wine_dpi 96
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

windows_path() { "$WINE" cmd /c "echo $1" </dev/null 2>/dev/null | tr -d '\r'; }
unix_path() { "$WINE" winepath -u "$1" 2>/dev/null; }
folder=$(windows_path '%LOCALAPPDATA%')'\Programs\Tikomer'
shortcut_path=$(windows_path '%APPDATA%')'\Microsoft\Windows\Start Menu\Programs\Tikomer.lnk'
shortcut=$(unix_path "$shortcut_path")

# What the prefix holds, once the registry is written out: every file with its size, every folder,
# every registry key with its values. Windows Installer's own stores (its folders and keys) and the
# uninstall entries' key may be left empty, as on every Windows; Wine's display driver dates itself
# at each start, and lists the fonts the machine has then (another install may add one).
prefix_state() {
  wine_stop
  (cd "$WINEPREFIX/drive_c" && find . \( -type d -printf 'd %p\n' \) -o -printf '%y %s %p\n') |
    grep -vxE 'd \./windows/Installer|d \./users/[^/]+/AppData/Roaming/Microsoft/Installer' | sort
  local hive
  for hive in system.reg user.reg userdef.reg; do
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
      { n = split($0, line, "\n"); text = ""; values = 0
        for (i = 1; i <= n; i++) {
          if (line[i] ~ /^#time=/ || line[i] ~ /^"DriverDateData"=/) continue
          if (line[i] ~ /^"[^"]*"="Z:[\\]+usr[\\]+share[\\]+fonts[\\]/) continue
          if (i == 1) sub(/ [0-9]+$/, "", line[i]); else values++
          text = text line[i] "\n" }
        key = line[1]
        gsub(/[\\]+/, "/", key)
        store = "^[[]Software/(Wow6432Node/)?Microsoft/(Installer|Windows/CurrentVersion/(Installer|Uninstall[]]))"
        if (values == 0 && key ~ store) next
        print text }' "$WINEPREFIX/$hive"
  done
  wine_start
}

# The uninstall entries named Tikomer, in HKLM (where Wine puts those of per-user products too, the
# 32-bit ones in its 32-bit view) and HKCU: "version<TAB>install location" each.
uninstall_entries() {
  local key
  for key in 'HKLM\Software' 'HKLM\Software\Wow6432Node' 'HKCU\Software'; do
    "$WINE" reg query "$key\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s \
      </dev/null 2>/dev/null | tr -d '\r' |
      awk '/^HKEY_/ { if (name == "Tikomer") print version "\t" location; name = version = location = "" }
        $1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" { version = $3 }
        $1 == "InstallLocation" { sub(/^ *InstallLocation +REG_SZ +/, ""); location = $0 }
        END { if (name == "Tikomer") print version "\t" location }'
  done
}
registered_icons() {
  "$WINE" reg query 'HKCU\Software\Microsoft\Installer\Products' /s </dev/null 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *ProductIcon *REG_SZ *//p'
}

# Exactly one Tikomer installed: this version of this architecture, its executable the one built,
# the uninstall entry and the shortcut pointing at it, both with the program's icon.
expect_installed() {
  local version=$1 arch=$2 bits exe built icons
  case $arch in x64) bits=64 built=build/win64/ui/win32/tikomer.exe ;;
    x86) bits=32 built=build/win32/ui/win32/tikomer.exe ;; esac
  exe="$folder\\tikomer-${bits}bit.exe"
  [ "$(uninstall_entries)" = "$(printf '%s\t%s\\' "$version" "$folder")" ] ||
    fail "uninstall entries, not $version at $folder: $(uninstall_entries | tr '\n\t' '; ')"
  [ "$(ls "$(unix_path "$folder")" | tr '\n' ' ')" = "LICENSE.txt THIRD-PARTY-NOTICES.txt tikomer-${bits}bit.exe " ] ||
    fail "the program's folder holds $(ls "$(unix_path "$folder")" | tr '\n' ' ')"
  cmp -s "$(unix_path "$exe")" "$built" || fail "$exe is not $built"
  cmp -s "$(unix_path "$folder\\LICENSE.txt")" <(sed 's/$/\r/' LICENSE) || fail "LICENSE.txt differs"
  [ -f "$shortcut" ] || fail "no $shortcut_path"
  strings "$shortcut" | grep -qF "$exe" || fail "the shortcut does not point at $exe"
  icons=$(registered_icons)
  [ "$(wc -l <<<"$icons")" = 1 ] || fail "registered products' icons: $icons"
  strings -el "$shortcut" | grep -qF "$icons" || fail "the shortcut's icon is not $icons"
  cmp -s "$(unix_path "$icons")" build/win32/icons/tikomer.ico || fail "$icons is not the icon"
}

windows_file() { "$WINE" winepath -w "$1" 2>/dev/null; }
install() { "$WINE" msiexec /i "$(windows_file "$1")" /qn </dev/null; }

before=$(prefix_state)
echo "msi: installing $version x64"
install "$(msi x64)" || fail "the install ended with $?"
expect_installed "$version" x64

echo "msi: the Start menu's Tikomer, ended by Konec"
"$WINE" start /unix "$shortcut" </dev/null
wait_until 15 has_window_named 'Tikomer:' || fail "Tikomer: did not appear"
program_pid=$(xdotool getwindowpid "$(window_named 'Tikomer:')")
[ "$(tr '\0' '\n' </proc/"$program_pid"/cmdline | sed -n 1p)" = "$folder\\tikomer-64bit.exe" ] ||
  fail "the shortcut started $(tr '\0' ' ' </proc/"$program_pid"/cmdline)"
click_client "$(window_named 'Tikomer:')" 183 90 157 79
wait_until 10 eval '! kill -0 "$program_pid"' || fail "Tikomer did not end after Konec"
program_pid=

# Each install over the one before: the package, whether it installs, what is installed after.
steps=(
  "$(msi x64) installs $version x64"
  "$(msi x86) installs $version x86"
  "$work/Tikomer-$higher-x64.msi installs $higher x64"
  "$(msi x64) refused $higher x64"
  "$(msi x86) refused $higher x64"
  "$work/Tikomer-$higher-x86.msi installs $higher x86"
)
for step in "${steps[@]}"; do
  read -r package outcome then_version then_arch <<<"$step"
  echo "msi: ${package##*/} over what is installed: $outcome"
  status=0
  install "$package" || status=$?
  case $outcome in
    installs) [ "$status" -eq 0 ] || fail "${package##*/} ended with $status" ;;
    refused) [ "$status" -ne 0 ] || fail "${package##*/} installed over a newer version" ;;
  esac
  expect_installed "$then_version" "$then_arch"
done

echo "msi: uninstalling"
"$WINE" msiexec /x "$(windows_file "$work/Tikomer-$higher-x86.msi")" /qn </dev/null ||
  fail "the uninstall ended with $?"
[ -z "$(uninstall_entries)" ] || fail "uninstall entries are left: $(uninstall_entries)"
after=$(prefix_state)
diff <(echo "$before") <(echo "$after") >&2 || fail "the uninstall left the prefix changed"
echo "msi: passed"
