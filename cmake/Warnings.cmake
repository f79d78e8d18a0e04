# Warnings for the project's own targets only; third-party code built alongside keeps its own.
add_library(tikomer_warnings INTERFACE)
target_compile_options(tikomer_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual)
if(TIKOMER_WARNINGS_AS_ERRORS)
  target_compile_options(tikomer_warnings INTERFACE -Werror)
endif()
