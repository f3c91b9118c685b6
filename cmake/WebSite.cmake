# How the program becomes a page: the game's data and font packed beside it, the page of our own
# (web/index.html and web/page.js around it, web/pre.js inside it), and the browser's APIs the device uses.
set(COOPSHOT_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_data "--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources")
foreach(font ${COOPSHOT_WEB_FONTS})
  string(APPEND web_data " --preload-file ${font}@${font}")
endforeach()
set_target_properties(coopshot PROPERTIES SUFFIX ".js")
target_link_options(coopshot PRIVATE
  "SHELL:${web_data}"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,callMain]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -lidbfs.js -lhtml5 -lopenal
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
# The packed data is rebuilt when any resource, or the page, changes.
file(GLOB_RECURSE web_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
list(APPEND web_inputs ${CMAKE_SOURCE_DIR}/web/pre.js)
set_property(TARGET coopshot APPEND PROPERTY LINK_DEPENDS ${web_inputs})
# The browser calls each frame after main has handed over to it (WebPage::RunFrames); the
# hand-over leaves through main's callers as a JavaScript exception, and code built with
# exception handling would run their destructors on the way, taking the running game with them.
# The few files on that path are built without, so the game's objects stay where they are.
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/Program.cpp
                            ${CMAKE_SOURCE_DIR}/engine/device/sdl/WebPage.cpp
                            PROPERTIES COMPILE_OPTIONS -fno-exceptions)
