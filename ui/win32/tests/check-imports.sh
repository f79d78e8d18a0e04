#!/usr/bin/env bash
# Fails unless each given Windows executable imports system DLLs only: no compiler runtime
# (libgcc, libstdc++, winpthread) or any other DLL that would have to ship beside it.
set -euo pipefail
system_dlls='^(kernel32|user32|gdi32|shell32|comctl32|msvcrt|advapi32|ole32|oleaut32|oleacc|uxtheme)\.dll$'
status=0
for exe in "$@"; do
  mapfile -t dlls < <(objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
  if [ ${#dlls[@]} -eq 0 ]; then
    echo "$exe: no imports found" >&2
    status=1
    continue
  fi
  for dll in "${dlls[@]}"; do
    if ! grep -qiE "$system_dlls" <<<"$dll"; then
      echo "$exe: imports $dll, which is not a system DLL" >&2
      status=1
    fi
  done
  echo "$exe: imports ${dlls[*]}"
done
exit $status
