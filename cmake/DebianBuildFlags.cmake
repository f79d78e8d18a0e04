# The Linux build takes the flags Debian builds its own packages with (dpkg-buildflags with
# hardening=+all): checked libc calls, stack protector, read-only relocations bound at start and a
# position-independent executable; and no build folder in the output, so that two builds of the
# same sources give the same bytes wherever they are built.
add_compile_definitions(_FORTIFY_SOURCE=2)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_link_options(LINKER:-z,relro LINKER:-z,now)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
