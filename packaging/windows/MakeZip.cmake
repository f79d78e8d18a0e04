# Builds the Windows download: both executables and the read-me in one folder, zipped.
# Called with -DZIP= -DFOLDER= -DEXE32= -DEXE64= -DREADME= -DVERSION= from the build's working dir.
foreach(input IN ITEMS EXE32 EXE64 README)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "Missing ${input}: ${${input}}")
  endif()
endforeach()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY_FILE "${EXE32}" "${FOLDER}/tikomer-32bit.exe")
file(COPY_FILE "${EXE64}" "${FOLDER}/tikomer-64bit.exe")
configure_file("${README}" "${FOLDER}/README.txt" @ONLY NEWLINE_STYLE CRLF)

file(ARCHIVE_CREATE OUTPUT "${ZIP}" PATHS "${FOLDER}" FORMAT zip)
