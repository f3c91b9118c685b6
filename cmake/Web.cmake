# The browser build (configured by scripts/web with Emscripten's CMake wrapper). The libraries come
# from web/build-libraries, which builds them from Debian's source packages; COOPSHOT_WEB_PREFIXES
# lists the folders it installed them to.
set(COOPSHOT_WEB_PREFIXES "" CACHE STRING "Folders of the libraries built for WebAssembly")
list(APPEND CMAKE_PREFIX_PATH ${COOPSHOT_WEB_PREFIXES})
list(APPEND CMAKE_FIND_ROOT_PATH ${COOPSHOT_WEB_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)

# C++ exceptions in WebAssembly's own form (no JavaScript round trip per call), no threads.
# The compiler's coroutines still live under std::experimental (cmake/web-compat/coroutine).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web-compat/WebCompat.h")
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)

# Emscripten's own folders hold a stand-in SDL2 package that pulls SDL from the network (its
# "ports"); ours is named outright so that one is never picked.
foreach(prefix ${COOPSHOT_WEB_PREFIXES})
  if(EXISTS ${prefix}/lib/cmake/SDL2/SDL2Config.cmake)
    set(SDL2_DIR ${prefix}/lib/cmake/SDL2 CACHE PATH "SDL2 built for WebAssembly" FORCE)
  endif()
endforeach()
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG and JPEG with its own built-in loaders here, but its package file still
# asks for the system libraries' targets; empty ones answer it.
foreach(t JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${t})
    add_library(${t} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)

# The names the rest of the build links, as pkg-config gives them on the desktop.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
add_library(PkgConfig::SDL2_IMAGE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_IMAGE INTERFACE SDL2_image::SDL2_image-static)
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static freetype)
# OpenAL is Emscripten's own, on WebAudio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
find_path(COOPSHOT_SQLITE_INCLUDE sqlite3.h REQUIRED)
find_library(COOPSHOT_SQLITE_LIB sqlite3 REQUIRED)
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE ${COOPSHOT_SQLITE_INCLUDE})
target_link_libraries(PkgConfig::SQLITE3 INTERFACE ${COOPSHOT_SQLITE_LIB})
find_path(COOPSHOT_EBUR128_INCLUDE ebur128.h REQUIRED)
find_library(COOPSHOT_EBUR128_LIB ebur128 REQUIRED)
add_library(PkgConfig::EBUR128 INTERFACE IMPORTED)
target_include_directories(PkgConfig::EBUR128 INTERFACE ${COOPSHOT_EBUR128_INCLUDE})
target_link_libraries(PkgConfig::EBUR128 INTERFACE ${COOPSHOT_EBUR128_LIB})
