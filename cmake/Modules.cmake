# One library per source folder: engine/<name> becomes engine_<name>, game/<name> game_<name>.
# Sources are found by glob so a new file needs no CMake edit. DESKTOP_ONLY names sources (file
# names in the folder) that the browser build leaves out.
#
# A module sees only its own headers and those of the modules it declares (and theirs): each
# module's include directory is a folder of the build tree holding one link, <layer>/<name>, to
# its source folder, so `#include "engine/ui/Canvas.h"` resolves only where engine_ui is a
# declared dependency. A new module declares what it uses:
#   vorn_module(game hints DEPS game_core engine_ui)
function(vorn_module layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;DESKTOP_ONLY" ${ARGN})
  set(target ${layer}_${name})
  set(exposed ${CMAKE_BINARY_DIR}/modules/${target})
  file(MAKE_DIRECTORY ${exposed}/${layer})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${exposed}/${layer}/${name} SYMBOLIC)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(EMSCRIPTEN)
    foreach(file ${ARG_DESKTOP_ONLY})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}/${file})
    endforeach()
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${exposed})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${exposed})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VORN_${layer}_MODULES ${target})
endfunction()

# Links every module of a layer into one interface target named after the layer.
function(vorn_layer layer)
  get_property(modules GLOBAL PROPERTY VORN_${layer}_MODULES)
  add_library(${layer} INTERFACE)
  target_link_libraries(${layer} INTERFACE ${modules})
endfunction()

# Stops the configuration when a file of `layer` includes a header of a layer above it.
function(vorn_forbid_includes layer)
  file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
  list(JOIN ARGN "|" above)
  set(offenders "")
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${above})/")
    if(lines)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
      list(APPEND offenders "${rel}: ${lines}")
    endif()
  endforeach()
  if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "${layer}/ must not include ${ARGN}:\n  ${text}")
  endif()
endfunction()
