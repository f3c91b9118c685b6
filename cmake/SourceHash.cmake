# Writes a header with one hash of the given source files, so that code can tell whether what it
# made earlier (and kept on disk) was made by the same code. Rewrites the header only when the
# hash changes.
#   -DOUTPUT=<header> -DNAME=<macro> -DSOURCES=<file;file;...>
set(all "")
foreach(f IN LISTS SOURCES)
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 id "${all}")
string(SUBSTRING "${id}" 0 16 id)
set(text "#pragma once\n// Written by the build (cmake/SourceHash.cmake).\n#define ${NAME} \"${id}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
