# Helpers shared by the source and test folders.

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
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "CB_ASSETS=${PROJECT_SOURCE_DIR}/assets" DISCOVERY_TIMEOUT 60)
endfunction()
