list(APPEND VELMORA_TESTS
  archive:codec:core
  archive:packing:core
  archive:fuzzcorpus:core)

# The real program with a script of menu commands, run as a child process by the tests of
# the import and the portable copy; they find it through VELMORA_PORTABLE_DRIVER.
add_executable(velmora_portable_driver archive/portable_driver.cpp)
target_link_libraries(velmora_portable_driver PRIVATE velmora_gui)
target_include_directories(velmora_portable_driver PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_library(velmora_portable_driver_path INTERFACE)
target_compile_definitions(velmora_portable_driver_path INTERFACE
  VELMORA_PORTABLE_DRIVER="$<TARGET_FILE:velmora_portable_driver>")
add_dependencies(velmora_portable_driver_path velmora_portable_driver)
set(VELMORA_TEST_LIBS_version2import velmora_portable_driver_path)
set(VELMORA_TEST_LIBS_portablecopy velmora_portable_driver_path)

list(APPEND VELMORA_TESTS
  archive:version2import:core
  archive:portablecopy:core)
