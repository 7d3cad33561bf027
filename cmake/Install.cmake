# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Install layout: the binary, its assets in the data folder of the prefix, the desktop entry,
# the icons and the software-centre metadata. The binary finds its assets relative to its
# own folder, and the build tree mirrors that layout (a link to the source tree's assets), so
# a built and an installed binary find them the same way, from any working directory.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CB_APP_ID org.colouringbook.ColouringBook)
set(CB_HOMEPAGE "" CACHE STRING
  "The app's web page, if it has one; the metainfo's screenshots are published under its screenshots/")
# A build folder configured before kept the placeholder address that stood here once.
if(CB_HOMEPAGE MATCHES "example\\.(com|org|net)")
  set(CB_HOMEPAGE "" CACHE STRING "" FORCE)
endif()
set(CB_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/colouring-book)
set(CB_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/colouring-book/assets)

# The way from the binary's folder to the assets, which the binary follows at run time.
file(RELATIVE_PATH cb_assets_from_binary ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/colouring-book/assets)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/platform/asset_locator.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/src
  APPEND PROPERTY COMPILE_DEFINITIONS "CB_ASSETS_FROM_BINARY=\"${cb_assets_from_binary}\"")

get_target_property(cb_binary_dir colouring-book RUNTIME_OUTPUT_DIRECTORY)
if(NOT cb_binary_dir)
  get_target_property(cb_binary_dir colouring-book BINARY_DIR)
endif()
cmake_path(ABSOLUTE_PATH cb_assets_from_binary BASE_DIRECTORY ${cb_binary_dir} NORMALIZE
  OUTPUT_VARIABLE cb_build_assets)
if(IS_SYMLINK ${cb_build_assets} OR NOT EXISTS ${cb_build_assets})
  cmake_path(GET cb_build_assets PARENT_PATH cb_build_assets_parent)
  file(MAKE_DIRECTORY ${cb_build_assets_parent})
  file(REMOVE ${cb_build_assets})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${cb_build_assets} SYMBOLIC)
endif()

install(TARGETS colouring-book RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The rendered assets only: their sources stay in the repository. The fonts are links to the
# system's fonts-quicksand, made below.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CB_ASSETS_INSTALL_DIR}
  PATTERN src EXCLUDE PATTERN fonts EXCLUDE)
# Within /usr a link stays relative (the distribution's rule); into another prefix it names the
# system's font folder.
# The fonts: Quicksand for Latin, DejaVu Sans for Cyrillic and Arabic, WenQuanYi Micro Hei
# for Chinese, Symbola for emoji (fonts-quicksand, fonts-dejavu-core, fonts-wqy-microhei,
# fonts-symbola).
set(CB_SYSTEM_FONTS quicksand/Quicksand-Regular.ttf quicksand/Quicksand-Bold.ttf dejavu/DejaVuSans.ttf
  dejavu/DejaVuSans-Bold.ttf wqy/wqy-microhei.ttc ancient-scripts/Symbola_hint.ttf)
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CB_ASSETS_INSTALL_DIR}/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  foreach(system ${CB_SYSTEM_FONTS})
    get_filename_component(font \${system} NAME)
    if(\"\${CMAKE_INSTALL_PREFIX}\" STREQUAL \"/usr\")
      file(RELATIVE_PATH target /usr/${CB_ASSETS_INSTALL_DIR}/fonts /usr/share/fonts/truetype/\${system})
    else()
      set(target /usr/share/fonts/truetype/\${system})
    endif()
    file(REMOVE \"\${fonts}/\${font}\")
    file(CREATE_LINK \"\${target}\" \"\${fonts}/\${font}\" SYMBOLIC)
  endforeach()")
install(FILES ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The web page and its screenshots only when the app has one: no address is made up.
set(CB_METAINFO_WEB "")
if(CB_HOMEPAGE)
  set(CB_METAINFO_WEB "  <url type=\"homepage\">${CB_HOMEPAGE}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The colouring screen, a page half coloured</caption>
      <image type=\"source\" width=\"1920\" height=\"1080\">${CB_HOMEPAGE}/screenshots/play-landscape.png</image>
    </screenshot>
    <screenshot>
      <caption>The home screen</caption>
      <image type=\"source\" width=\"1920\" height=\"1080\">${CB_HOMEPAGE}/screenshots/home-landscape.png</image>
    </screenshot>
    <screenshot>
      <caption>The album of pages to colour</caption>
      <image type=\"source\" width=\"1920\" height=\"1080\">${CB_HOMEPAGE}/screenshots/grid-landscape.png</image>
    </screenshot>
  </screenshots>")
endif()
configure_file(${PROJECT_SOURCE_DIR}/data/${CB_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/data/untranslated/${CB_APP_ID}.metainfo.xml @ONLY)
# The desktop entry and the metainfo carry the catalogues' translations (Translations.cmake).
install(FILES ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${CB_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The documents a distribution asks for: the copyright in its machine-readable form (with the
# text of the licence that /usr/share/common-licenses lacks), the changelog, and the manual
# page made from the options of --help by help2man.
set(cb_doc ${PROJECT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${cb_doc})
execute_process(COMMAND ${Python3_EXECUTABLE} -c "
import sys
text = open(sys.argv[1], encoding='utf-8').read().strip('\\n').split('\\n')
body = '\\n'.join(' ' + l.rstrip() if l.strip() else ' .' for l in text)
out = open(sys.argv[2], encoding='utf-8').read().replace('@CC_BY_SA_4_0@', body)
open(sys.argv[3], 'w', encoding='utf-8').write(out)
" ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt ${PROJECT_SOURCE_DIR}/data/copyright.in ${cb_doc}/copyright
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt ${PROJECT_SOURCE_DIR}/data/copyright.in)
add_custom_command(OUTPUT ${cb_doc}/changelog.gz
  COMMAND sh -c "gzip -9n < '${PROJECT_SOURCE_DIR}/data/changelog' > '${cb_doc}/changelog.gz'"
  DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog VERBATIM)
set(cb_docs ${cb_doc}/changelog.gz)
find_program(CB_HELP2MAN help2man)
if(CB_HELP2MAN)
  add_custom_command(OUTPUT ${cb_doc}/colouring-book.1.gz
    COMMAND sh -c "'${CB_HELP2MAN}' --no-info --section=1 --name='colouring book for children' \
      --include='${PROJECT_SOURCE_DIR}/data/colouring-book.h2m' '$<TARGET_FILE:colouring-book>' \
      | gzip -9n > '${cb_doc}/colouring-book.1.gz'"
    DEPENDS colouring-book ${PROJECT_SOURCE_DIR}/data/colouring-book.h2m VERBATIM)
  list(APPEND cb_docs ${cb_doc}/colouring-book.1.gz)
  install(FILES ${cb_doc}/colouring-book.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man is missing: no manual page (scripts/deps.sh installs it)")
endif()
add_custom_target(docs ALL DEPENDS ${cb_docs})
install(FILES ${cb_doc}/copyright ${cb_doc}/changelog.gz DESTINATION ${CB_DOC_INSTALL_DIR})

# Every file of the project says its licence (reuse lint), and every source file carries the
# header tools/spdx_headers.py gives it. In a git checkout only: both read git's list of files.
find_program(CB_REUSE reuse)
if(CB_REUSE AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  add_test(NAME licence.reuse
    COMMAND sh -c "'${CB_REUSE}' lint || exit 1; '${Python3_EXECUTABLE}' tools/spdx_headers.py --check"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
else()
  message(STATUS "reuse is missing or this is no git checkout: the licence check is skipped")
endif()

# An install into a fresh prefix, and the installed binary run from elsewhere.
# (Not in a sanitizer build: the sessions' memory checks are the end-to-end tests' job.)
if(NOT CB_SANITIZE)
  # The window on X servers of given screen sizes, where Xvfb and xdotool are.
  find_program(CB_XVFB Xvfb)
  find_program(CB_XDOTOOL xdotool)
  find_program(CB_XPROP xprop)
  if(CB_XVFB AND CB_XDOTOOL AND CB_XPROP)
    add_test(NAME window.first_size
      COMMAND ${PROJECT_SOURCE_DIR}/tests/install/window_fit_test.sh $<TARGET_FILE:colouring-book>)
  else()
    message(STATUS "Xvfb, xdotool or xprop missing: the window's first size is not tested")
  endif()
  add_test(NAME install.prefix
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install/installed_prefix_test.sh ${PROJECT_BINARY_DIR} ${CB_APP_ID})
endif()
