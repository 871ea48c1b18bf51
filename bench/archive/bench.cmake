# The archive codec against zlib's Huffman-only deflate and inflate, and the whole
# packing and unpacking cycle of the settings.
find_package(ZLIB REQUIRED)
add_executable(bench_archive ${CMAKE_CURRENT_LIST_DIR}/bench_archive.cpp)
target_link_libraries(bench_archive PRIVATE velmora_core ZLIB::ZLIB)
set_target_properties(bench_archive PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
