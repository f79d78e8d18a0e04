# Makes the package's files that carry the releases, from NEWS: the Debian changelog, the AppStream
# metadata with its <releases> and the manual page dated with the newest release. Called with
# -DNEWS= -DVERSION= -DMAINTAINER= -DGZIP= -DSCREENSHOTS_URL= -DMETAINFO_IN= -DMANPAGE_IN= and the
# outputs -DCHANGELOG= (.gz) -DMETAINFO= -DMANPAGE= (.gz).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../News.cmake)
tikomer_read_news("${NEWS}")

list(GET NEWS_VERSIONS 0 newest)
if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "${NEWS} begins with ${newest}, not with this version, ${VERSION}")
endif()
list(GET NEWS_DATES 0 RELEASE_DATE)

# "Tue, 15 Dec 2026 12:00:00 +0000" for 2026-12-15, as Debian changelogs date an upload.
function(tikomer_rfc2822_date date out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
  set(year_text ${CMAKE_MATCH_1})
  set(day_text ${CMAKE_MATCH_3})
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "${NEWS}: no such date: ${date}")
  endif()
  # The weekday by Sakamoto's method, 0 for Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday
       "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${day_text} ${month_name} ${year_text} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

function(tikomer_gzip file)
  execute_process(COMMAND "${GZIP}" -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(tikomer_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(changelog)
set(RELEASES)
list(LENGTH NEWS_VERSIONS count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET NEWS_VERSIONS ${index} version)
  list(GET NEWS_DATES ${index} date)
  tikomer_rfc2822_date(${date} upload_date)

  string(APPEND changelog "tikomer (${version}) unstable; urgency=medium\n\n")
  string(APPEND RELEASES
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n"
    "        <ul>\n")
  foreach(item IN LISTS NEWS_ITEMS_${index})
    # NEWS's lines, which leave room for the changelog's deeper indent.
    string(REPLACE "\n" "\n    " lines "${item}")
    string(APPEND changelog "  * ${lines}\n")
    string(REPLACE "\n" " " item "${item}")
    tikomer_xml_text("${item}" item)
    string(APPEND RELEASES "          <li>${item}</li>\n")
  endforeach()
  string(APPEND changelog "\n -- ${MAINTAINER}  ${upload_date}\n")
  if(index LESS last)
    string(APPEND changelog "\n")
  endif()
  string(APPEND RELEASES
    "        </ul>\n"
    "      </description>\n"
    "    </release>")
  if(index LESS last)
    string(APPEND RELEASES "\n")
  endif()
endforeach()

get_filename_component(changelog_text "${CHANGELOG}" NAME_WLE)
get_filename_component(changelog_dir "${CHANGELOG}" DIRECTORY)
file(WRITE "${changelog_dir}/${changelog_text}" "${changelog}")
tikomer_gzip("${changelog_dir}/${changelog_text}")

configure_file("${METAINFO_IN}" "${METAINFO}" @ONLY)

get_filename_component(manpage "${MANPAGE}" NAME_WLE)
get_filename_component(manpage_dir "${MANPAGE}" DIRECTORY)
configure_file("${MANPAGE_IN}" "${manpage_dir}/${manpage}" @ONLY)
tikomer_gzip("${manpage_dir}/${manpage}")
