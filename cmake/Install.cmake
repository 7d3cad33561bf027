# Install layout: the binary, its assets in the data folder of the prefix, the desktop entry,
# the icons and the software-centre metadata. The binary finds its assets relative to its
# own folder, and the build tree mirrors that layout (a link to the source tree's assets), so
# a built and an installed binary find them the same way, from any working directory.
include(GNUInstallDirs)

set(CB_APP_ID org.colouringbook.ColouringBook)
set(CB_HOMEPAGE "https://www.example.com/colouring-book" CACHE STRING
  "The app's web page; the metainfo's screenshots are published under its screenshots/")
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
# The rendered assets only: their sources stay in the repository.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CB_ASSETS_INSTALL_DIR}
  PATTERN src EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/${CB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/data/${CB_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${CB_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# An install into a fresh prefix, and the installed binary run from elsewhere.
# (Not in a sanitizer build: the sessions' memory checks are the end-to-end tests' job.)
if(NOT CB_SANITIZE)
  add_test(NAME install.prefix
    COMMAND ${PROJECT_SOURCE_DIR}/tests/install/installed_prefix_test.sh ${PROJECT_BINARY_DIR} ${CB_APP_ID})
endif()
