# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# paint_bench: the page painter's bucket tap, brush segment and start-up on synthetic line-art
# pages. Included from bench/CMakeLists.txt.
add_executable(paint_bench ${CMAKE_CURRENT_LIST_DIR}/paint_bench.cpp)
target_link_libraries(paint_bench PRIVATE cb_bench_line_art cb_app benchmark::benchmark)
