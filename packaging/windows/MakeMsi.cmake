# Builds the Windows installer of one architecture from Tikomer.wxs. Called with -DMSI= -DARCH=
# (x64 or x86) -DVERSION= -DEXE= -DLICENSE= -DNOTICES= -DICON= -DWXS= -DWORK= (a folder of its own).
cmake_minimum_required(VERSION 3.25)

# wixl runs in WORK: paths given relative to the caller's folder are made absolute first.
foreach(path IN ITEMS MSI EXE LICENSE NOTICES ICON WXS WORK)
  get_filename_component(${path} "${${path}}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
endforeach()

foreach(input IN ITEMS EXE LICENSE NOTICES ICON WXS)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "Missing ${input}: ${${input}}")
  endif()
endforeach()
foreach(tool IN ITEMS wixl msibuild msiinfo faketime)
  find_program(${tool}_program ${tool} REQUIRED)
endforeach()

get_filename_component(exe_name "${EXE}" NAME)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${EXE}" "${WORK}/${exe_name}")
file(COPY_FILE "${LICENSE}" "${WORK}/LICENSE.txt")
file(COPY_FILE "${NOTICES}" "${WORK}/THIRD-PARTY-NOTICES.txt")
file(COPY_FILE "${ICON}" "${WORK}/tikomer.ico")

# The same bytes from every build of a commit. wixl dates the package by the clock and the files in
# its cabinet by their own dates, ignoring SOURCE_DATE_EPOCH: the files are dated, and the clock
# stopped at, SOURCE_DATE_EPOCH when it is set (string(TIMESTAMP) reads it). wixl's package code is
# random: it is replaced by one made from what goes into the package.
string(TIMESTAMP touch_stamp "%Y%m%d%H%M.%S" UTC)
string(TIMESTAMP clock_stamp "%Y-%m-%d %H:%M:%S" UTC)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -t ${touch_stamp} ${exe_name} LICENSE.txt
                        THIRD-PARTY-NOTICES.txt tikomer.ico
                WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)

# Both codes are names in one namespace: the product code of an architecture and version, which
# the next version's upgrade finds, and the package code of these very contents.
set(namespace D71C8607-5BFE-4A51-A5DE-43D6437A92CC)
string(UUID product_code NAMESPACE ${namespace} NAME "product ${ARCH} ${VERSION}" TYPE SHA1 UPPER)
set(contents "package ${ARCH} ${VERSION}")
foreach(file IN ITEMS ${exe_name} LICENSE.txt THIRD-PARTY-NOTICES.txt tikomer.ico)
  file(SHA256 "${WORK}/${file}" hash)
  string(APPEND contents " ${hash}")
endforeach()
file(SHA256 "${WXS}" hash)
string(APPEND contents " ${hash}")
string(UUID package_code NAMESPACE ${namespace} NAME "${contents}" TYPE SHA1 UPPER)

file(REMOVE "${MSI}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${faketime_program} -f "${clock_stamp}"
          ${wixl_program} -a ${ARCH} -D Arch=${ARCH} -D Version=${VERSION}
          -D ProductCode=${product_code} -D ExeName=${exe_name} -o "${MSI}" "${WXS}"
  WORKING_DIRECTORY "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
# msibuild -s sets the subject, author, template and package code and keeps the dates.
execute_process(COMMAND ${msiinfo_program} suminfo "${MSI}" OUTPUT_VARIABLE summary
                COMMAND_ERROR_IS_FATAL ANY)
foreach(field IN ITEMS Subject Author Template)
  if(NOT summary MATCHES "\n${field}: ([^\n]*)\n")
    message(FATAL_ERROR "${MSI} has no ${field}")
  endif()
  set(${field} "${CMAKE_MATCH_1}")
endforeach()
execute_process(COMMAND ${msibuild_program} "${MSI}" -s "${Subject}" "${Author}" "${Template}"
                        "{${package_code}}" COMMAND_ERROR_IS_FATAL ANY)
