# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# frame_bench: frames of a busy UI drawn offscreen (update, layout and draw apart), and a
# block texture upload beside a whole one. Included from bench/CMakeLists.txt.
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
target_link_libraries(frame_bench PRIVATE cb_engine cb_backend benchmark::benchmark)
target_compile_definitions(frame_bench PRIVATE CB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
