# Cross build for 64-bit Windows with Debian's mingw-w64; the results run here under Wine's 64-bit
# loader, which ctest uses as the emulator.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/rerun-if-unstarted
                                  ${CMAKE_CURRENT_LIST_DIR}/wine64-run)
