# The browser build: the header-only libraries come from the same Debian packages as on the
# desktop, seen through a folder of links so that no other desktop header is on the include
# path. Their implementations are compiled from those headers (fmt, spdlog) or in engine/web
# (stb). SQLite, Bullet and GoogleTest stay out of this build.
set(VORN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${VORN_WEB_INCLUDE})
foreach(library glm nlohmann fmt spdlog stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${library} ${VORN_WEB_INCLUDE}/${library} SYMBOLIC)
endforeach()

function(vorn_web_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${VORN_WEB_INCLUDE})
  target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()

vorn_web_header_library(glm::glm)
vorn_web_header_library(nlohmann_json::nlohmann_json)
vorn_web_header_library(fmt::fmt FMT_HEADER_ONLY)
vorn_web_header_library(spdlog::spdlog FMT_HEADER_ONLY)
vorn_web_header_library(PkgConfig::STB)

# clang 14 warns that std::experimental coroutines go away in a later version; the browser
# toolchain has no other (engine/routine/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Coroutines hand over to each other with tail calls (symmetric transfer); every browser with
# WebGL2 and WebAssembly tail calls runs the build.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The game catches a few exceptions (unreadable files, bad JSON); the browser toolchain's default
# would abort on them instead. WebAssembly's own exceptions (in every browser that has the tail
# calls above) cost about 50 KB less download than the JavaScript-assisted kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
