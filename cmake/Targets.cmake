# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the source and test folders.

# [Build speed] Precompiled headers: the standard and library headers that nearly every file
# reads (GLM's above all) are parsed once for the source libraries and once for the tests,
# not once per file. CB_PCH=OFF turns it off (for tools that read compile commands, say).
option(CB_PCH "Precompile the standard and library headers most files read" ON)
set(CB_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional> <span>
  <string> <string_view> <unordered_map> <utility> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>)

# cb_precompile(TARGET [FROM OTHER] [HEADERS ...]): TARGET precompiles CB_PCH_HEADERS plus
# HEADERS, or reuses OTHER's precompiled headers (built with the same flags).
function(cb_precompile target)
  cmake_parse_arguments(ARG "" "FROM" "HEADERS" ${ARGN})
  if(NOT CB_PCH)
    return()
  endif()
  if(ARG_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${CB_PCH_HEADERS} ${ARG_HEADERS})
  endif()
endfunction()

# cb_library(NAME DIR [DEPS ...]): a static library of every .cpp below src/DIR.
function(cb_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;GLOB_EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  foreach(ex ${ARG_GLOB_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# [Build speed] Test programs are built with light optimisation and line tables (enough for a
# failing test's backtrace) in the optimised builds: they run in moments either way, while the
# code they test (the libraries) keeps its own flags. Debug builds keep full debug information.
set(CB_TEST_OPTIMISE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1> $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-g1>)

# cb_test_dir(NAME DIR [DEPS ...]): one test program of every *_test.cpp below tests/DIR,
# registered test by test with CTest.
function(cb_test_dir name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE cb_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${CB_TEST_OPTIMISE})
  # SDL's compile flags (the backend's) differ from the others: such tests precompile their own.
  if("cb_backend" IN_LIST ARG_DEPS)
    cb_precompile(${name} HEADERS <gtest/gtest.h>)
  else()
    cb_precompile(${name} FROM cb_test_support)
  endif()
  if(NOT dir STREQUAL "e2e")
    set_property(GLOBAL APPEND PROPERTY CB_UNIT_TESTS ${name})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "CB_ASSETS=${PROJECT_SOURCE_DIR}/assets;CB_LOCALE=${PROJECT_BINARY_DIR}/share/colouring-book/locale"
    DISCOVERY_TIMEOUT 60)
endfunction()
