# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Message catalogues: po/<language>.po (committed, English the source) are compiled by msgfmt
# into <data>/colouring-book/locale/<language>/LC_MESSAGES/colouring-book.mo, beside the assets,
# in the build tree and in an install alike. `cmake --build build --target update-po` makes
# the template again from the code and the catalogue's texts and merges it into every .po.
find_program(CB_XGETTEXT xgettext REQUIRED)
find_program(CB_MSGFMT msgfmt REQUIRED)
find_program(CB_MSGMERGE msgmerge REQUIRED)
find_program(CB_MSGCAT msgcat REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CB_LANGUAGES en fr de es it pt nl pl sv ru ar zh_CN)
set(CB_LOCALE_BUILD_DIR ${PROJECT_BINARY_DIR}/share/colouring-book/locale)
set(CB_POT ${PROJECT_BINARY_DIR}/po/colouring-book.pot)

set(cb_mo_files)
foreach(lang ${CB_LANGUAGES})
  set(mo ${CB_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES/colouring-book.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CB_LOCALE_BUILD_DIR}/${lang}/LC_MESSAGES
    COMMAND ${CB_MSGFMT} --check-format --check-header -o ${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po
    COMMENT "Catalogue ${lang}" VERBATIM)
  list(APPEND cb_mo_files ${mo})
endforeach()
# The desktop entry and the software-centre metadata in every language of po/LINGUAS.
set(cb_data_in ${PROJECT_SOURCE_DIR}/data/${CB_APP_ID}.desktop ${PROJECT_BINARY_DIR}/data/untranslated/${CB_APP_ID}.metainfo.xml)
set(cb_po_files)
foreach(lang ${CB_LANGUAGES})
  list(APPEND cb_po_files ${PROJECT_SOURCE_DIR}/po/${lang}.po)
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.desktop
  COMMAND ${CB_MSGFMT} --desktop --template ${PROJECT_SOURCE_DIR}/data/${CB_APP_ID}.desktop -d ${PROJECT_SOURCE_DIR}/po
    -o ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.desktop
  DEPENDS ${PROJECT_SOURCE_DIR}/data/${CB_APP_ID}.desktop ${cb_po_files} ${PROJECT_SOURCE_DIR}/po/LINGUAS
  COMMENT "Desktop entry, translated" VERBATIM)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.metainfo.xml
  COMMAND ${CB_MSGFMT} --xml --template ${PROJECT_BINARY_DIR}/data/untranslated/${CB_APP_ID}.metainfo.xml
    -d ${PROJECT_SOURCE_DIR}/po -o ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.metainfo.xml
  DEPENDS ${PROJECT_BINARY_DIR}/data/untranslated/${CB_APP_ID}.metainfo.xml ${cb_po_files} ${PROJECT_SOURCE_DIR}/po/LINGUAS
  COMMENT "Metainfo, translated" VERBATIM)
add_custom_target(catalogues ALL DEPENDS ${cb_mo_files}
  ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.desktop ${PROJECT_BINARY_DIR}/data/${CB_APP_ID}.metainfo.xml)
# The whole-session tests play the screens in every language, and the unit tests read the
# catalogues too (the sanitizer build makes only them).
foreach(t e2e_tests unit_tests)
  if(TARGET ${t})
    add_dependencies(${t} catalogues)
  endif()
endforeach()
install(DIRECTORY ${CB_LOCALE_BUILD_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/colouring-book)

# The template: every text of tr(), trc(), trn() and N_() in the code, and the texts the
# catalogue of pages shows (themes and page titles).
add_custom_target(pot
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/po
  COMMAND ${PROJECT_SOURCE_DIR}/tools/make_pot.sh ${CB_POT}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
add_custom_target(update-po
  COMMAND ${PROJECT_SOURCE_DIR}/tools/make_pot.sh --update
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)

# Every text has a translation in every language, with the same named places.
add_test(NAME i18n.catalogue_coverage
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/i18n/catalogue_coverage.py ${PROJECT_SOURCE_DIR})
