# Builds the Windows download: both executables, the read-me, the licence and the notices of what
# the executables are linked with, in one folder, zipped. Called from the build's working dir with
# -DZIP= -DFOLDER= -DEXE32= -DEXE64= -DREADME= -DLICENSE= -DNOTICES= -DVERSION= and the copyright
# files of Debian's toolchain packages for each architecture: -DMINGW_COPYRIGHT_32=
# -DGCC_COPYRIGHT_32= -DMINGW_COPYRIGHT_64= -DGCC_COPYRIGHT_64=.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)

foreach(input IN ITEMS EXE32 EXE64 README LICENSE NOTICES MINGW_COPYRIGHT_32 GCC_COPYRIGHT_32
                       MINGW_COPYRIGHT_64 GCC_COPYRIGHT_64)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "Missing ${input}: ${${input}}")
  endif()
endforeach()

# Both architectures' toolchains carry the same notices, which the download then gives once.
foreach(bits IN ITEMS 32 64)
  tikomer_mingw_notices("${MINGW_COPYRIGHT_${bits}}" mingw_${bits})
  tikomer_gcc_runtime_notices("${GCC_COPYRIGHT_${bits}}" gcc_${bits})
endforeach()
if(NOT mingw_32 STREQUAL mingw_64 OR NOT gcc_32 STREQUAL gcc_64)
  message(FATAL_ERROR "The 32- and 64-bit toolchains' notices differ: the download needs both")
endif()
set(MINGW_NOTICES "${mingw_32}")
set(GCC_NOTICES "${gcc_32}")

# Configures TEMPLATE into OUTPUT with Windows line ends, also in the values put in.
function(tikomer_windows_text template output)
  configure_file("${template}" "${output}" @ONLY)
  file(READ "${output}" text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${output}" "${text}")
endfunction()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY_FILE "${EXE32}" "${FOLDER}/tikomer-32bit.exe")
file(COPY_FILE "${EXE64}" "${FOLDER}/tikomer-64bit.exe")
tikomer_windows_text("${README}" "${FOLDER}/README.txt")
tikomer_windows_text("${LICENSE}" "${FOLDER}/LICENSE.txt")
tikomer_windows_text("${NOTICES}" "${FOLDER}/THIRD-PARTY-NOTICES.txt")

# The same bytes from every build of a commit: every entry dated SOURCE_DATE_EPOCH when it is set
# (string(TIMESTAMP) reads it), in UTC, since zip stores local times; no extra attributes (owner,
# access times); the entries in a fixed order. CMake's own archive writer keeps access times.
string(TIMESTAMP stamp "%Y%m%d%H%M.%S" UTC)
set(entries "${FOLDER}/" "${FOLDER}/LICENSE.txt" "${FOLDER}/README.txt"
            "${FOLDER}/THIRD-PARTY-NOTICES.txt" "${FOLDER}/tikomer-32bit.exe"
            "${FOLDER}/tikomer-64bit.exe")
file(REMOVE "${ZIP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -t ${stamp} ${entries}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -q "${ZIP}" ${entries}
                COMMAND_ERROR_IS_FATAL ANY)
