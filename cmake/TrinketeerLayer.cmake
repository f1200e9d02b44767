# SPDX-License-Identifier: GPL-3.0-or-later
# trinketeer_layer(NAME SOURCES ... [USES layer...] [LIBRARIES lib...])
#
# One library per folder of src/ below the window. Each gets an include root
# of its own that holds only its folder, so "name/Header.h" resolves only for
# the layer itself and for layers that declare it in USES: an include of a
# layer that is not declared fails to compile, which is how the build keeps
# the layers in order.
function(trinketeer_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;LIBRARIES" ${ARGN})
  set(target trinketeer_${name})
  add_library(${target} STATIC ${ARG_SOURCES})
  trinketeer_include_root(${target} ${name} PUBLIC)
  set(uses)
  foreach(layer IN LISTS ARG_USES)
    list(APPEND uses trinketeer_${layer})
  endforeach()
  target_link_libraries(${target} PUBLIC ${uses} ${ARG_LIBRARIES})
endfunction()

# trinketeer_include_root(TARGET NAME PUBLIC|PRIVATE): makes "NAME/Header.h"
# resolve to this folder's headers for TARGET (and, PUBLIC, its users).
function(trinketeer_include_root target name scope)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
