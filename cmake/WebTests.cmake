# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The unit tests that port to the browser build, run under node (CB_WEB_TESTS, on by default
# in tests/web/build.sh): GoogleTest from the system's sources, the real file system through
# node, and the environment (CB_ASSETS among it) handed to the program. Tests of what the
# browser build does not have (printing to PDF, starting programs, kills and crashes, the
# desktop window, libspng and libjpeg-turbo themselves) stay with the desktop build.
option(CB_WEB_TESTS "Build the unit tests that run under node" OFF)
if(NOT CB_WEB_TESTS)
  return()
endif()
set(gtest_src /usr/src/googletest)
if(NOT EXISTS ${gtest_src}/googletest/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest's sources are missing (${gtest_src}): run scripts/deps.sh")
endif()
add_library(cb_web_gtest STATIC ${gtest_src}/googletest/src/gtest-all.cc ${gtest_src}/googlemock/src/gmock-all.cc)
target_include_directories(cb_web_gtest SYSTEM PUBLIC ${gtest_src}/googletest/include ${gtest_src}/googlemock/include
                           PRIVATE ${gtest_src}/googletest ${gtest_src}/googlemock)
target_compile_options(cb_web_gtest PRIVATE -w)

file(GLOB support_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(cb_web_test_support STATIC ${support_sources})
target_include_directories(cb_web_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(cb_web_test_support PUBLIC cb_engine cb_web_gtest)

file(WRITE ${CMAKE_BINARY_DIR}/web-test-env.js
  "Module.preRun = (Module.preRun || []).concat([function () { Object.assign(ENV, process.env); }]);\n")
set(CB_WEB_TEST_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB -sNODERAWFS=1 -sENVIRONMENT=node
    -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sERROR_ON_UNDEFINED_SYMBOLS=0 "SHELL:--pre-js ${CMAKE_BINARY_DIR}/web-test-env.js")

# cb_web_test(NAME DIR [EXCLUDE regex...] DEPS ...): one node program of DIR's *_test.cpp files.
function(cb_web_test name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE cb_web_test_support ${ARG_DEPS})
  target_link_options(${name} PRIVATE ${CB_WEB_TEST_LINK})
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
  add_test(NAME ${name} COMMAND node $<TARGET_FILE:${name}> --gtest_filter=${CB_WEB_TEST_FILTER}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "CB_ASSETS=${PROJECT_SOURCE_DIR}/assets;HOME=${CMAKE_BINARY_DIR}/test-home")
endfunction()

# Tests of what the browser build leaves to the desktop: starting programs (xdg-open,
# xdg-user-dir, msgfmt), the binary's own path, kills and a full disk made with mounts, fifos and devices, a folder that
# refuses writes, the catalogues made by msgfmt or found beside the binary, a save that
# waits for a thread, the data folder's lock (flock and a killed holder: a browser has no
# processes to lock out), a saved file's mode (a download has none) and a page opened while
# its workers are held back or a picture read by many threads at once (the browser build
# has no threads: its work runs on the frame).
set(CB_WEB_TEST_FILTER "-AppServices.XdgOpen*:DataFolderLock.*:Gallery.SavedPicturesTakeTheirModeFromTheUmask:\
PageSessionTest.APageShowsBeforeItsLineArtIsPreparedAndATapThenWaitsForIt:\
Texture2D.ADeferredPictureAskedForByManyThreadsAtOnceIsDecodedOnceForAll:AssetSearch.TheDefaultSearchIsThisBinaryAndTheEnvironment:\
Gallery.ASecondSaveUnderTheSameNameKeepsBothAndAFullFolderLosesNothing:Gallery.PicturesFolderComesFromXdgUserDir*:\
LeftoverFiles.OnlyTheRemainsOfKilledWritesAreRemoved:NewFile.AFullDisk*:NewFile.KillDuringWrites*:\
ReplaceFile.ReplacesWholeMakesTheFolderAndSaysWhyItFailed:PaletteLoaderTest.PensSpeakTheLanguageInUseWhereItHasTheirNames:\
PageSessionTest.WorkIsSavedAFewSecondsAfterTheLastChangeAndNeverOnAFrameThatPaints:\
Languages.*:\
PreferenceStore.AFullDiskLosesNothingAlreadySaved:PreferenceStore.KillDuringSaveLeavesTheLastSavedStateWhole:\
RegularFile.OnlyARegularFileWithinItsBoundIsRead:PreferenceStore.AStoreThatCannotBeWrittenIsStillRead")
enable_testing()
cb_web_test(web_platform_tests platform EXCLUDE "printer_test" "image_codec_test" DEPS cb_platform)
cb_web_test(web_engine_tests engine DEPS cb_engine)
foreach(d colouring painting colour camera paging)
  cb_web_test(web_${d}_tests ${d} DEPS cb_app)
endforeach()
cb_web_test(web_backend_tests backend EXCLUDE "window_backend_test" "audio_output_test" DEPS cb_engine cb_backend)
cb_web_test(web_codec_tests web DEPS cb_platform)
