# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# puzzle_bench: frames of a 20 x 20 picture puzzle turning, the cut into pieces, and a frame
# memcpy as the reference. Included from bench/CMakeLists.txt.
add_executable(puzzle_bench ${CMAKE_CURRENT_LIST_DIR}/puzzle_bench.cpp)
target_link_libraries(puzzle_bench PRIVATE cb_app cb_backend benchmark::benchmark)
