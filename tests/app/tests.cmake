# The real program driven by a script of commands, run as a child process by the tests.
add_executable(velmora_driver app/velmora_driver.cpp)
target_link_libraries(velmora_driver PRIVATE velmora_gui)
target_include_directories(velmora_driver PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

list(APPEND VELMORA_TESTS
  app:mainwindow:gui
  app:lifecycle:gui
  app:windowplacement:x11
  app:singleinstance:core
  app:terminationsignals:core
  app:commandline:core)

# tst_lifecycle runs the driver and the program itself.
set(VELMORA_TEST_DEPENDS_lifecycle velmora_driver velmora)
set(VELMORA_TEST_DEFINITIONS_lifecycle
  VELMORA_DRIVER="$<TARGET_FILE:velmora_driver>"
  VELMORA_PROGRAM="$<TARGET_FILE:velmora>")
set(VELMORA_TEST_DEPENDS_windowplacement velmora_driver)
set(VELMORA_TEST_DEFINITIONS_windowplacement VELMORA_DRIVER="$<TARGET_FILE:velmora_driver>")
set(VELMORA_TEST_DEPENDS_commandline velmora)
set(VELMORA_TEST_DEFINITIONS_commandline VELMORA_PROGRAM="$<TARGET_FILE:velmora>")
