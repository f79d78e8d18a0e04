# The Windows download: the zip holds exactly both executables, the read-me, the licence and the
# notices of what is linked in; each executable is the architecture its name says, imports system
# DLLs only, asks for Windows Vista as the oldest system and names itself as the zip does.
set -euo pipefail
source scripts/lib/windows-package.sh
# Every build of a commit gives the same bytes: the zip is made with the last commit's time, and
# once more from two builds of its own, which must give the same file.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(sed -n 's/^project(Tikomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=build/win32/packaging/windows/Tikomer-$version-windows.zip
rm -f "$zip"
windows_package windows-zip
again=build/windows-zip-again
rm -f "$again/win32/packaging/windows/Tikomer-$version-windows.zip"
windows_package windows-zip "$again"
cmp "$zip" "$again/win32/packaging/windows/Tikomer-$version-windows.zip" ||
  { echo "two builds of the same commit gave different Windows zips" >&2; exit 1; }
folder=Tikomer-$version
expected=$(printf '%s\n' "$folder/" "$folder/LICENSE.txt" "$folder/README.txt" \
  "$folder/THIRD-PARTY-NOTICES.txt" "$folder/tikomer-32bit.exe" "$folder/tikomer-64bit.exe")
actual=$(unzip -Z1 "$zip" | sort)
[ "$actual" = "$expected" ] || { printf 'zip holds:\n%s\n' "$actual" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
dir=$work/$folder
file -b "$dir/tikomer-32bit.exe" | grep -q '^PE32 executable (GUI) Intel 80386'
file -b "$dir/tikomer-64bit.exe" | grep -q '^PE32+ executable (GUI) x86-64'
bash ui/win32/tests/check-imports.sh "$dir/tikomer-32bit.exe" "$dir/tikomer-64bit.exe"

# Vista is the oldest Windows with GetTickCount64, which both import; the manifest names it and
# every later Windows: Vista, 7, 8, 8.1, 10 and 11.
supported_os=$(printf 'supportedOS Id="{%s}"\n' e2011457-1546-43c5-a5fe-008deee3d3f0 \
  35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
  1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a | sort)
copyright=$(grep -m1 '^Copyright ' LICENSE)
# version_value EXE NAME: a string of EXE's version resource, whose strings run name, value.
version_value() {
  wrestool -x --raw --type=16 "$1" | strings -el | grep -A1 -x "$2" | sed -n 2p
}
for exe in tikomer-32bit.exe tikomer-64bit.exe; do
  grep -qx 'GetTickCount64' <<<"$(objdump -p "$dir/$exe" | awk '{ print $NF }')" ||
    { echo "$exe does not import GetTickCount64: is Vista still the oldest?" >&2; exit 1; }
  manifest=$(wrestool -x --raw --type=24 "$dir/$exe")
  supported=$(grep -o 'supportedOS Id="{[0-9a-f-]*}"' <<<"$manifest" | sort)
  [ "$supported" = "$supported_os" ] ||
    { printf '%s: the manifest supports:\n%s\n' "$exe" "$supported" >&2; exit 1; }
  [ "$(version_value "$dir/$exe" OriginalFilename)" = "$exe" ] ||
    { echo "$exe: OriginalFilename is $(version_value "$dir/$exe" OriginalFilename)" >&2; exit 1; }
  [ "$(version_value "$dir/$exe" LegalCopyright)" = "$copyright" ] ||
    { echo "$exe: LegalCopyright is $(version_value "$dir/$exe" LegalCopyright)" >&2; exit 1; }
done

readme=$dir/README.txt
for text in "$readme" "$dir/LICENSE.txt" "$dir/THIRD-PARTY-NOTICES.txt"; do
  [ "$(grep -c $'\r$' "$text")" -eq "$(wc -l <"$text")" ] ||
    { echo "${text##*/} must have Windows line ends" >&2; exit 1; }
done
head -c 3 "$readme" | cmp -s - <(printf '\xef\xbb\xbf') || { echo "README.txt has no BOM" >&2; exit 1; }
grep -q "Tikomer $version" "$readme"
grep -q 'Česky' "$readme" && grep -q 'English' "$readme"
grep -q 'Windows Vista' "$readme" && ! grep -qi 'every Windows' "$readme"
grep -q 'LICENSE.txt' "$readme" && grep -q 'THIRD-PARTY-NOTICES.txt' "$readme"
cmp <(tr -d '\r' <"$dir/LICENSE.txt") LICENSE

# The notices hold mingw-w64's runtime and winpthreads licences and GCC's runtime library
# exception, each paragraph as the Debian package's copyright file has it.
notices=$work/notices.txt
tr -d '\r' <"$dir/THIRD-PARTY-NOTICES.txt" >"$notices"
for text in 'Files: mingw-w64-crt/crt/\*' 'Files: mingw-w64-libraries/winpthreads/\*' \
  '^License: ZPL-2.1' '^License: expat' '^GCC RUNTIME LIBRARY EXCEPTION$' \
  '^Version 3.1, 31 March 2009' '^ - libstdc++-v3$' '^2. No Weakening of GCC Copyleft.$'; do
  grep -q "$text" "$notices" || { echo "THIRD-PARTY-NOTICES.txt lacks $text" >&2; exit 1; }
done
sources=(/usr/share/doc/mingw-w64-i686-dev/copyright
  /usr/share/doc/g++-mingw-w64-i686-posix/copyright)
# The paragraphs after the notices' own introduction (up to the first heading's underline).
awk -v RS= -v notices="$notices" 'FILENAME != notices { source = source "\n\n" $0; next }
  /^-+$/ || /\n-+$/ { started = 1; next }
  started && index(source, $0) == 0 { print "not as Debian has it:\n" $0; bad = 1 }
  END { exit bad }' "${sources[@]}" "$notices" >&2 ||
  { echo "THIRD-PARTY-NOTICES.txt alters its sources" >&2; exit 1; }
