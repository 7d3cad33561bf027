# The Debian package: `cmake --build build --target package` (or `cpack` in build/) writes
# build/colouring-book_VERSION_ARCH.deb from the install rules of Install.cmake.
# Its library dependencies are worked out by dpkg-shlibdeps from the binary itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME colouring-book)
set(CPACK_PACKAGE_VENDOR "The Colouring Book developers")
set(CPACK_PACKAGE_CONTACT "The Colouring Book developers <developers@colouringbook.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colouring book for children: tap to fill, paint with a finger")
set(CPACK_PACKAGE_DESCRIPTION "A colouring book for children and their parents.
A tap with the paint bucket fills a region of the line-art page up to its
outline; a brush and an eraser paint with a finger or the mouse. Zoom and pan,
undo, palettes and a colour picker. Pictures are kept in the album, saved to
the pictures folder, shared or printed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CB_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing, the pictures folder and the desktop's opener, used when they are there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-user-dirs, xdg-utils")
include(CPack)

# The package built, unpacked into a temporary root and run from there.
# (Not in a sanitizer build: the sessions' memory checks are the end-to-end tests' job.)
if(NOT CB_SANITIZE)
  add_test(NAME package.unpacked
    COMMAND ${PROJECT_SOURCE_DIR}/tests/package/unpacked_package_test.sh ${PROJECT_BINARY_DIR})
endif()
