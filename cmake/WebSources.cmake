# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The pinned C sources of the browser build and their SHA-256 (web/package.json pins the
# packages, web/package-lock.json their archives). A tree's digest is the SHA-256 of its files'
# "<sha256>  <path>" lines, sorted by path.
function(cb_web_check_tree dir expected)
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "${dir} is missing: run scripts/deps.sh --web (it installs web/package.json's packages)")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(SORT files)
  set(all "")
  foreach(f ${files})
    file(SHA256 ${dir}/${f} h)
    string(APPEND all "${h}  ${f}\n")
  endforeach()
  string(SHA256 actual "${all}")
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${dir}: digest ${actual}, expected ${expected}: not the pinned source")
  endif()
endfunction()

# SQLite 3.53.2, from better-sqlite3 12.11.1.
cb_web_check(${CB_WEB_SQLITE}/sqlite3.c 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)
cb_web_check(${CB_WEB_SQLITE}/sqlite3.h 9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e)
# FreeType 2.11, from @julusian/freetype2 1.3.1.
cb_web_check_tree(${CB_WEB_FREETYPE} 38322a75fd89dd341bb1d5d7b94a36335a1ffda73318ee501275e752969d0559)
