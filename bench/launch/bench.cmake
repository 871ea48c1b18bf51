# The batch launch: thirty hidden loads with no delay against pages on loopback.
add_executable(bench_batch launch/bench_batch.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/LoopbackHttpServer.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/LoopbackHttpServer.h)
target_include_directories(bench_batch PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_batch PRIVATE velmora_gui)
set_target_properties(bench_batch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
