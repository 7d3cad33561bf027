# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the static site together after a link: the page, its script, the manifest, the icons
# and the service worker, whose cache version is a digest of the built program and page, so
# every change gets a cache of its own. Run with -DSOURCE=web -DSITE=<site> -DVERSION=x.y.z.
file(MAKE_DIRECTORY ${SITE})
foreach(f index.html app.js manifest.webmanifest)
  configure_file(${SOURCE}/${f} ${SITE}/${f} COPYONLY)
endforeach()
get_filename_component(root ${SOURCE} DIRECTORY)
configure_file(${root}/data/icons/org.colouringbook.ColouringBook.svg ${SITE}/icon.svg COPYONLY)
configure_file(${root}/data/icons/hicolor/256x256/apps/org.colouringbook.ColouringBook.png ${SITE}/icon-256.png COPYONLY)
configure_file(${root}/data/icons/hicolor/512x512/apps/org.colouringbook.ColouringBook.png ${SITE}/icon-512.png COPYONLY)
set(all "")
foreach(f colouring-book.js colouring-book.wasm colouring-book.data index.html app.js manifest.webmanifest)
  if(EXISTS ${SITE}/${f})
    file(SHA256 ${SITE}/${f} h)
    string(APPEND all "${h} ${f}\n")
  endif()
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 12 short)
set(CB_WEB_VERSION "${VERSION}-${short}")
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
