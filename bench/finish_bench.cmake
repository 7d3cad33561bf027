# finish_bench: the finished-page check (finding a page's regions once, then a check after a
# change) on synthetic line-art pages, beside a memcpy of the page. Included from
# bench/CMakeLists.txt.
add_executable(finish_bench ${CMAKE_CURRENT_LIST_DIR}/finish_bench.cpp)
target_link_libraries(finish_bench PRIVATE cb_bench_line_art cb_app benchmark::benchmark)
