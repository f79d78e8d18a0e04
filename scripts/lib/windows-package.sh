# The Windows packages hold both executables: the win32 build packs its own and the win64 build's.
# Source this file from the repository's root.
#
#   windows_package TARGET [FOLDER]   the win64 program, then TARGET of the win32 build; in the
#                                     presets' folders under build/, or in FOLDER/win64 and
#                                     FOLDER/win32, as a second build of the same commit
windows_package() {
  local target=$1 folder=${2:-build}
  cmake --preset win64 -B "$folder/win64" >/dev/null
  cmake --build "$folder/win64" --target tikomer
  cmake --preset win32 -B "$folder/win32" \
    -DTIKOMER_WIN64_EXE="$PWD/$folder/win64/ui/win32/tikomer.exe" >/dev/null
  cmake --build "$folder/win32" --target "$target"
}
