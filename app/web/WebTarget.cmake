# The browser build of the game: vorn.js + vorn.wasm + vorn.data (the game data and the font) in
# site/, beside the page that scripts/web copies there.
set(VORN_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# The font ships with only the characters the font atlas bakes: printable ASCII and the atlas's
# extra symbols, read from its source so that the two cannot drift apart. No hinting (the atlas
# rasterises the outlines itself) and no layout tables (it lays text out glyph by glyph).
set(font_atlas_source ${PROJECT_SOURCE_DIR}/engine/gl/FontAtlas.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_atlas_source})
file(READ ${font_atlas_source} font_atlas_text)
string(REGEX MATCH "EXTRA_SYMBOLS\\[\\] = {[^}]*}" extra_symbols "${font_atlas_text}")
string(REGEX MATCHALL "\\\\u[0-9A-Fa-f]+" extra_codes "${extra_symbols}")
if(NOT extra_codes)
  message(FATAL_ERROR "No EXTRA_SYMBOLS found in ${font_atlas_source}: the web font cannot be subset")
endif()
set(font_unicodes "U+0020-007E")
foreach(code IN LISTS extra_codes)
  string(SUBSTRING "${code}" 2 -1 hex)
  string(APPEND font_unicodes ",U+${hex}")
endforeach()
find_program(VORN_PYFTSUBSET pyftsubset REQUIRED)
set(web_font ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
add_custom_command(
  OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${VORN_PYFTSUBSET} ${VORN_WEB_FONT} --unicodes=${font_unicodes} --no-hinting
          --layout-features= --drop-tables+=FFTM --output-file=${web_font}
  DEPENDS ${VORN_WEB_FONT} ${font_atlas_source}
  COMMENT "Font subset to the atlas's characters"
  VERBATIM)
add_custom_target(vorn_web_font DEPENDS ${web_font})

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(vorn ${web_sources} ${CMAKE_CURRENT_SOURCE_DIR}/GameSession.cpp)
add_dependencies(vorn vorn_web_font)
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
  "SHELL:--preload-file ${web_font}@/fonts/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET vorn APPEND PROPERTY LINK_DEPENDS ${web_data} ${web_font})
