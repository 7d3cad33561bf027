# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# pattern_bench: drawing a pattern page from a seed at each level and of each kind, beside a
# memcpy of the page and the PNG encoding the album keeps it as. Included from bench/CMakeLists.txt.
add_executable(pattern_bench ${CMAKE_CURRENT_LIST_DIR}/pattern_bench.cpp)
target_link_libraries(pattern_bench PRIVATE cb_app benchmark::benchmark)
