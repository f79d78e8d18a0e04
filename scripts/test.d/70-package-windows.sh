# The Windows download: the zip holds exactly both executables and the read-me, each executable is
# the architecture its name says and imports system DLLs only.
set -euo pipefail
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target tikomer
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target windows-zip

version=$(sed -n 's/^project(Tikomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=build/win32/packaging/windows/Tikomer-$version-windows.zip
folder=Tikomer-$version
expected=$(printf '%s\n' "$folder/" "$folder/README.txt" "$folder/tikomer-32bit.exe" \
  "$folder/tikomer-64bit.exe")
actual=$(unzip -Z1 "$zip" | sort)
[ "$actual" = "$expected" ] || { printf 'zip holds:\n%s\n' "$actual" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
file -b "$work/$folder/tikomer-32bit.exe" | grep -q '^PE32 executable (GUI) Intel 80386'
file -b "$work/$folder/tikomer-64bit.exe" | grep -q '^PE32+ executable (GUI) x86-64'
bash ui/win32/tests/check-imports.sh "$work/$folder/tikomer-32bit.exe" \
  "$work/$folder/tikomer-64bit.exe"

readme=$work/$folder/README.txt
head -c 3 "$readme" | cmp -s - <(printf '\xef\xbb\xbf') || { echo "README.txt has no BOM" >&2; exit 1; }
grep -q "Tikomer $version" "$readme"
grep -q 'Česky' "$readme" && grep -q 'English' "$readme"
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] ||
  { echo "README.txt must have Windows line ends" >&2; exit 1; }
