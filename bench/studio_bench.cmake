# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# studio_bench: the render-target painter's bucket tap and soft-brush segment on synthetic
# line-art pages, beside a memcpy of the target. Included from bench/CMakeLists.txt.
add_executable(studio_bench ${CMAKE_CURRENT_LIST_DIR}/studio_bench.cpp)
target_link_libraries(studio_bench PRIVATE cb_bench_line_art cb_app benchmark::benchmark)
