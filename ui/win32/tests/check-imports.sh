#!/usr/bin/env bash
# Fails unless each given Windows executable imports system DLLs only: no compiler runtime
# (libgcc, libstdc++, winpthread) or any other DLL that would have to ship beside it. Its header
# must also ask for Windows 6.0 (Vista) as the oldest system and subsystem, and for ASLR
# (DYNAMIC_BASE, with HIGH_ENTROPY_VA in 64-bit builds), DEP (NX_COMPAT) and no Remote Desktop
# shims (TERMINAL_SERVICE_AWARE).
set -euo pipefail
system_dlls='^(kernel32|user32|gdi32|shell32|comctl32|msvcrt|advapi32|ole32|oleaut32|oleacc|uxtheme)\.dll$'
status=0
for exe in "$@"; do
  header=$(objdump -p "$exe")
  mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$header")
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

  header_status=0
  for field in MajorOSystemVersion:6 MinorOSystemVersion:0 MajorSubsystemVersion:6 \
    MinorSubsystemVersion:0; do
    value=$(awk -v name="${field%:*}" '$1 == name { print $2 }' <<<"$header")
    if [ "$value" != "${field#*:}" ]; then
      echo "$exe: ${field%:*} is ${value:-missing}, not ${field#*:}" >&2
      header_status=1
    fi
  done
  flags=(DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
  grep -qE '^Magic\s+020b' <<<"$header" && flags+=(HIGH_ENTROPY_VA)
  set_flags=$(sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' <<<"$header")
  for flag in "${flags[@]}"; do
    if ! grep -qw "$flag" <<<"$set_flags"; then
      echo "$exe: DllCharacteristics lacks $flag" >&2
      header_status=1
    fi
  done
  if [ $header_status -eq 0 ]; then
    echo "$exe: Windows 6.0 and newer, ${flags[*]}"
  else
    status=1
  fi
done
exit $status
