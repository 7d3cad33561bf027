# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# line_art_bench: the fill with gaps closed beside the plain region fill and a memcpy of the
# page, and the outline and region preparation when a page opens. Included from
# bench/CMakeLists.txt.
add_executable(line_art_bench ${CMAKE_CURRENT_LIST_DIR}/line_art_bench.cpp)
target_link_libraries(line_art_bench PRIVATE cb_bench_line_art cb_app benchmark::benchmark)
