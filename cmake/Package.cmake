# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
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
undo, palettes and a colour picker, a picture puzzle and a painting studio.
Pictures are kept in the album, saved to the pictures folder, shared or
printed; a drawing, a scan or a photo of a printed page becomes a page to
colour. Twelve languages, with the colours spoken aloud.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A colouring and painting program (its puzzle is a side game): graphics, as Debian files
# such programs for children.
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CB_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CB_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the texts are set in is the system's; the libraries come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-dejavu-core, fonts-wqy-microhei, fonts-symbola")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Printing, the pictures folder and the desktop's opener, used when they are there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-user-dirs, xdg-utils")
include(CPack)

# The package built, unpacked into a temporary root and run from there.
# (Not in a sanitizer build: the sessions' memory checks are the end-to-end tests' job.)
if(NOT CB_SANITIZE)
  add_test(NAME package.unpacked
    COMMAND ${PROJECT_SOURCE_DIR}/tests/package/unpacked_package_test.sh ${PROJECT_BINARY_DIR})
endif()
