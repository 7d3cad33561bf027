# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The app's layers above the engine, one library each, for the desktop and the browser build
# alike; and the check, run before any library builds, that every include under src/ runs
# down the layers of tools/layers.txt (the same order as the libraries below).

find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE cb_layer_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(cb_layers_stamp ${CMAKE_BINARY_DIR}/layers.stamp)
add_custom_command(OUTPUT ${cb_layers_stamp}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers.py --src ${PROJECT_SOURCE_DIR}/src
          --layers ${PROJECT_SOURCE_DIR}/tools/layers.txt --stamp ${cb_layers_stamp}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${PROJECT_SOURCE_DIR}/tools/layers.txt ${cb_layer_sources}
  COMMENT "Checking that every include runs down the layers" VERBATIM)
add_custom_target(cb_layers DEPENDS ${cb_layers_stamp})

# cb_layer(NAME DIR [FOR_SIZE] DEPS ...): a static library of every .cpp below src/DIR, built
# after the check. FOR_SIZE builds it with -Os outside debug builds, without the speed-built
# precompiled header.
function(cb_layer name dir)
  cmake_parse_arguments(ARG "FOR_SIZE" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  add_dependencies(${name} cb_layers)
  if(ARG_FOR_SIZE)
    target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os>)
  elseif(COMMAND cb_precompile)
    cb_precompile(${name} FROM cb_engine)
  endif()
endfunction()

# cb_app_layers(): the layers above cb_engine, bottom up, and cb_app, the whole app (what the
# program, the tests and the benchmarks link).
macro(cb_app_layers)
  add_dependencies(cb_platform cb_layers)
  add_dependencies(cb_engine cb_layers)
  # The shared services every subsystem may use.
  cb_layer(cb_services services DEPS cb_engine)
  # The subsystems, in the order of tools/layers.txt.
  cb_layer(cb_album album DEPS cb_services)
  cb_layer(cb_paging paging DEPS cb_engine)
  cb_layer(cb_puzzle puzzle DEPS cb_engine)
  cb_layer(cb_colouring colouring DEPS cb_album)
  cb_layer(cb_colour colour DEPS cb_colouring)
  cb_layer(cb_painting painting DEPS cb_colouring)
  cb_layer(cb_camera camera DEPS cb_colouring)
  cb_layer(cb_share share DEPS cb_colouring)
  # The top-level controllers (the home screen's manager, button events, splash), then the scenes.
  cb_layer(cb_controllers app DEPS cb_colour cb_camera cb_paging)
  # The scenes are builders run once a visit, whose controllers do little each frame: built for
  # size, they keep the package within its budget.
  cb_layer(cb_scenes scenes FOR_SIZE DEPS cb_controllers cb_painting cb_puzzle cb_share)
  add_library(cb_app INTERFACE)
  target_link_libraries(cb_app INTERFACE cb_scenes)
endmacro()
