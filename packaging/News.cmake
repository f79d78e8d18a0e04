# Reads NEWS, the one record of the releases, newest first:
#
#   Tikomer 1.0.0 (2026-12-15)
#
#   - An item, which may go on
#     on lines indented by two spaces.
#
# Lines are at most 78 bytes long, so that the Debian changelog's deeper indent keeps them within
# its 80 characters.
#
# tikomer_read_news(FILE) sets NEWS_VERSIONS and NEWS_DATES (in the same order) and, for the Nth
# release counted from 0, NEWS_ITEMS_<N>: the items, their lines as in NEWS without the indent,
# joined by newlines.
function(tikomer_read_news file)
  file(READ "${file}" text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(versions)
  set(dates)
  set(release -1)
  set(item)
  set(number 0)
  set(release_line "^Tikomer ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(LENGTH "${line}" length)
    if(length GREATER 78)
      message(FATAL_ERROR "${file}:${number}: longer than 78 bytes")
    endif()
    if(line MATCHES "${release_line}")
      _tikomer_news_end_item()
      math(EXPR release "${release} + 1")
      list(APPEND versions ${CMAKE_MATCH_1})
      list(APPEND dates ${CMAKE_MATCH_2})
      set(items_${release})
    elseif(line MATCHES "^- (.+)$" AND release GREATER_EQUAL 0)
      _tikomer_news_end_item()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*)$" AND NOT "${item}" STREQUAL "")
      string(APPEND item "\n${CMAKE_MATCH_1}")
    elseif("${line}" STREQUAL "")
      _tikomer_news_end_item()
    else()
      message(FATAL_ERROR
        "${file}:${number}: not a release line, an item or its continuation: ${line}")
    endif()
  endforeach()
  _tikomer_news_end_item()

  if(release LESS 0)
    message(FATAL_ERROR "${file}: no release")
  endif()
  foreach(index RANGE ${release})
    list(LENGTH items_${index} count)
    if(count EQUAL 0)
      list(GET versions ${index} version)
      message(FATAL_ERROR "${file}: release ${version} has no items")
    endif()
    set(NEWS_ITEMS_${index} "${items_${index}}" PARENT_SCOPE)
  endforeach()
  set(NEWS_VERSIONS "${versions}" PARENT_SCOPE)
  set(NEWS_DATES "${dates}" PARENT_SCOPE)
endfunction()

# Adds the item being read to the current release's items.
macro(_tikomer_news_end_item)
  if(NOT "${item}" STREQUAL "")
    string(REPLACE ";" "\\;" item "${item}")
    list(APPEND items_${release} "${item}")
    set(item)
  endif()
endmacro()
