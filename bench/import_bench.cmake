# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
# import_bench: a 12-megapixel photo made into a page, step by step, beside a memcpy of its
# pixels. The simulated photo comes from the tests' support code. Included from
# bench/CMakeLists.txt.
add_executable(import_bench ${CMAKE_CURRENT_LIST_DIR}/import_bench.cpp ${PROJECT_SOURCE_DIR}/tests/support/simulated_scan.cpp)
target_include_directories(import_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(import_bench PRIVATE cb_app benchmark::benchmark)
