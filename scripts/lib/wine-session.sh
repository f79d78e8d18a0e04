# The project's own Wine prefix (build/wineprefix, never ~/.wine) with a running wineserver and
# session, so that programs and ctest start quickly and never hang on a first start. Source this
# file, then call wine_start; wine_stop ends that prefix's wineserver only.
#
#   wine_start     exports WINEPREFIX, WINEDEBUG and WINE (by default the 64-bit loader)
#   wine_dpi N     sets the screen's dots per inch for programs started afterwards
#   wine_keep_desktop   keeps Wine's desktop up between programs, until wine_stop
#   wine_stop
#
# Another Wine and prefix, such as the 32-bit one of scripts/test.d/75-win32-i686.sh, are chosen with
# TIKOMER_WINE, TIKOMER_WINESERVER and TIKOMER_WINEPREFIX, set before this file is sourced.

WINE=${TIKOMER_WINE:-/usr/lib/wine/wine64}
WINESERVER=${TIKOMER_WINESERVER:-/usr/lib/wine/wineserver}

wine_start() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  export WINEPREFIX="${TIKOMER_WINEPREFIX:-$root/build/wineprefix}"
  export WINEDEBUG=-all
  export WINE
  # No Mono or Gecko installers: nothing here needs them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    "$WINESERVER" -w
  fi
  # Windows has its own Tahoma, and Marlett for the caption buttons; Wine's stand in for them.
  # Only when missing: a prefix copied by hard links shares these files with running programs.
  cp -u /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
  "$WINESERVER" -p
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
}

wine_dpi() {
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1
}

# Wine ends its desktop process a second after the last program on it has ended, and the next
# program starts it again; on a loaded machine a program can then find no display driver yet
# ("Application tried to create a window, but no driver could be loaded") and create no window.
# A command prompt that waits on a pipe keeps the desktop in use while many programs run one
# after another.
WINE_KEEPER_PID=
WINE_KEEPER_PIPE=
wine_keep_desktop() {
  WINE_KEEPER_PIPE=$(mktemp -u)
  mkfifo "$WINE_KEEPER_PIPE"
  sleep infinity >"$WINE_KEEPER_PIPE" &
  WINE_KEEPER_PID=$!
  "$WINE" cmd /k <"$WINE_KEEPER_PIPE" >/dev/null 2>&1 &
}

wine_stop() {
  if [ -n "$WINE_KEEPER_PID" ]; then
    kill "$WINE_KEEPER_PID" 2>/dev/null || true
    rm -f "$WINE_KEEPER_PIPE"
    WINE_KEEPER_PID=
  fi
  [ -n "${WINEPREFIX:-}" ] || return 0
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}
