# Cross build for 32-bit Windows with Debian's mingw-w64: the shipped executable. Its tests run
# through 32-bit Wine in an emulated root, which the win32-test preset sets as the emulator.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
