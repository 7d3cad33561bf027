# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (configured with emcmake, see ./run --web): the same engine and app
# sources with the web backend, SQLite and FreeType compiled from the pinned npm packages in
# web/, the header-only libraries from the system's include folder, and the static site in
# <build>/site: the page, its script, the manifest, the service worker and the icons.

enable_language(C)
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()
set(CB_WEB_MODULES ${PROJECT_SOURCE_DIR}/web/node_modules)
set(CB_WEB_SQLITE ${CB_WEB_MODULES}/better-sqlite3/deps/sqlite3)
set(CB_WEB_FREETYPE ${CB_WEB_MODULES}/@julusian/freetype2/vendor/freetype)

# The C sources compiled here are the ones checked when they were pinned: a changed file
# stops the build instead of going into the app unseen.
function(cb_web_check file expected)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: run scripts/deps.sh --web (it installs web/package.json's packages)")
  endif()
  file(SHA256 ${file} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${file}: SHA-256 ${actual}, expected ${expected}: not the pinned source")
  endif()
endfunction()
include(${PROJECT_SOURCE_DIR}/cmake/WebSources.cmake)

# Header-only libraries (GLM, nlohmann-json, CLI11, spdlog with fmt, tweeny, stb) from the
# system, through a folder of links so that no other system header is seen.
set(CB_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${CB_WEB_INCLUDE})
foreach(lib glm nlohmann CLI spdlog fmt tweeny stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/deps.sh --web")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${CB_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()

set(CB_WEB_COMPAT ${PROJECT_SOURCE_DIR}/src/platform/backend/web_compat)
add_compile_options(-O2 -msimd128 -fexceptions -Wno-deprecated-experimental-coroutine
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CB_WEB_COMPAT}/web_compat.h>")
add_compile_definitions(FMT_HEADER_ONLY)
add_link_options(-O2 -fexceptions)
include_directories(SYSTEM ${CB_WEB_COMPAT} ${CB_WEB_INCLUDE})

# SQLite: one thread, nothing loaded at run time, and a rollback journal (WAL needs shared memory).
add_library(cb_sqlite STATIC ${CB_WEB_SQLITE}/sqlite3.c)
target_include_directories(cb_sqlite SYSTEM PUBLIC ${CB_WEB_SQLITE})
target_compile_definitions(cb_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
  SQLITE_OMIT_WAL)  # no shared memory in the browser: a rollback journal, atomic all the same
target_compile_options(cb_sqlite PRIVATE -w)

# FreeType: TrueType and OpenType fonts, smooth rendering and the auto-hinter, as the
# desktop's FreeType does for the app's fonts.
set(ft ${CB_WEB_FREETYPE}/src)
add_library(cb_freetype STATIC
  ${ft}/base/ftsystem.c ${ft}/base/ftinit.c ${ft}/base/ftdebug.c ${ft}/base/ftbase.c ${ft}/base/ftbbox.c
  ${ft}/base/ftglyph.c ${ft}/base/ftbitmap.c ${ft}/base/ftsynth.c ${ft}/base/ftmm.c
  ${ft}/truetype/truetype.c ${ft}/sfnt/sfnt.c ${ft}/smooth/smooth.c ${ft}/autofit/autofit.c
  ${ft}/psnames/psnames.c ${ft}/gzip/ftgzip.c ${ft}/cff/cff.c ${ft}/psaux/psaux.c ${ft}/pshinter/pshinter.c)
target_include_directories(cb_freetype SYSTEM PUBLIC ${CB_WEB_FREETYPE}/include)
target_include_directories(cb_freetype PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/backend/web_compat/freetype)
target_compile_definitions(cb_freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=<web_ftmodule.h>")
target_compile_options(cb_freetype PRIVATE -w)

# The layers, as on the desktop, with the browser's pieces in place of the desktop's.
file(GLOB platform_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER platform_sources EXCLUDE REGEX "/image_codec\\.cpp$")
add_library(cb_platform STATIC ${platform_sources} ${PROJECT_SOURCE_DIR}/src/platform/backend/web_image_codec.cpp)
target_include_directories(cb_platform PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(cb_platform PUBLIC cb_sqlite)

file(GLOB_RECURSE engine_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/engine/*.cpp)
add_library(cb_engine STATIC ${engine_sources})
target_link_libraries(cb_engine PUBLIC cb_platform)

include(${PROJECT_SOURCE_DIR}/cmake/Layers.cmake)
cb_app_layers()

file(GLOB web_backend_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/backend/web_*.cpp)
list(FILTER web_backend_sources EXCLUDE REGEX "/web_(image_codec|probe)\\.cpp$")
add_library(cb_backend STATIC ${PROJECT_SOURCE_DIR}/src/platform/backend/frame_compositor.cpp
            ${PROJECT_SOURCE_DIR}/src/platform/backend/offscreen_backend.cpp ${web_backend_sources})
target_link_libraries(cb_backend PUBLIC cb_platform cb_freetype)

# The page's memory grows as pages open; the assets are packed into one file the page
# fetches; the store's folder is IndexedDB through IDBFS.
set(CB_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB -sTOTAL_STACK=4MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,HEAPF32,UTF8ToString,stringToUTF8,lengthBytesUTF8 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sENVIRONMENT=web -sMODULARIZE=0 -sEXIT_RUNTIME=0)
# The message catalogues, packed at /locale beside the assets' /assets, where the app looks.
find_program(CB_MSGFMT msgfmt REQUIRED)
set(cb_mo_files)
foreach(lang en fr de es)
  set(mo ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/colouring-book.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${CB_MSGFMT} --check-format --check-header -o ${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po VERBATIM)
  list(APPEND cb_mo_files ${mo})
endforeach()
add_custom_target(web_catalogues DEPENDS ${cb_mo_files})

add_executable(colouring-book ${PROJECT_SOURCE_DIR}/src/main.cpp ${PROJECT_SOURCE_DIR}/src/platform/backend/web_probe.cpp)
target_link_libraries(colouring-book PRIVATE cb_app cb_backend)
target_compile_definitions(colouring-book PRIVATE CB_VERSION="${PROJECT_VERSION}")
target_link_options(colouring-book PRIVATE ${CB_WEB_LINK}
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/src"
  # The emoji font (3 MB) stays out of the download.
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/fonts/Symbola_hint.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/locale")
add_dependencies(colouring-book web_catalogues)
set_target_properties(colouring-book PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# The site around the program: page, script, manifest, service worker, icons; the worker's
# cache is named after a digest of the built files, so every build is fetched afresh.
add_custom_command(TARGET colouring-book POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DSITE=${CMAKE_BINARY_DIR}/site
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake
  VERBATIM)

include(${PROJECT_SOURCE_DIR}/cmake/WebTests.cmake OPTIONAL)
