# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# history_bench: undo and redo of a whole-page fill, a step's recording, the autosave (encode
# and store) and the history's bytes on a 2048 page, and the time from a finger-up on an
# album tile to the first frame of the page. Included from bench/CMakeLists.txt.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp)
target_link_libraries(history_bench PRIVATE cb_bench_line_art cb_app cb_backend benchmark::benchmark)
target_compile_definitions(history_bench PRIVATE CB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
