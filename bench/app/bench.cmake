# Start-up to the main window shown, against a bare window with thirty line edits.
add_executable(bench_startup app/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE velmora_gui)
set_target_properties(bench_startup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
