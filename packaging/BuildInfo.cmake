# Writes BuildInfo.h: the version and the commit the program is built from, for --version and
# the log file. Runs at every build, but rewrites the header only when its text changes, so an
# unchanged tree recompiles nothing.
#   -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=...  [-DCOMMIT=...  for a build outside git]
if(NOT COMMIT)
  execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT COMMIT)
    set(COMMIT "unknown")
  else()
    # Local changes are part of what was built: a bug report should say so.
    execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      string(APPEND COMMIT "-modified")
    endif()
  endif()
endif()
set(text "#pragma once\n// Written by the build (packaging/BuildInfo.cmake).\n#define COOPSHOT_VERSION \"${VERSION}\"\n#define COOPSHOT_COMMIT \"${COMMIT}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
