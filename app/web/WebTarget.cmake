#The browser build of the game : vorn.js + vorn.wasm + vorn.data(the game data) in site /, beside
#the page that scripts / web copies there.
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
  --preload-file ${PROJECT_SOURCE_DIR}/data@/data)
set_property(TARGET vorn APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/data)
