# One library per source folder: engine/<name> becomes engine_<name>, game/<name> game_<name>.
# Sources are found by glob so a new file needs no CMake edit.
function(vorn_module layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target ${layer}_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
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
