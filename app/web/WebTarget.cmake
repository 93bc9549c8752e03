# The browser build of the game: vorn.js + vorn.wasm + vorn.data (the game data and the font) in
# site/, beside the page that scripts/web copies there.
set(VORN_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(vorn ${web_sources} ${CMAKE_CURRENT_SOURCE_DIR}/GameSession.cpp)
target_include_directories(vorn PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorn PRIVATE game engine)
set_target_properties(vorn PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_options(vorn PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${VORN_WEB_FONT}@/fonts/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET vorn APPEND PROPERTY LINK_DEPENDS ${web_data} ${VORN_WEB_FONT})
