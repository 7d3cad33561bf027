# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# screen_bench: frames of the real colouring screen offscreen (full redraw, idle, bucket tap,
# brush) against a clear and copy of the frame, with allocations counted. Included from
# bench/CMakeLists.txt.
add_executable(screen_bench ${CMAKE_CURRENT_LIST_DIR}/screen_bench.cpp)
target_link_libraries(screen_bench PRIVATE cb_app cb_backend benchmark::benchmark)
target_compile_definitions(screen_bench PRIVATE CB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
