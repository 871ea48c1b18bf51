# The real program driven by a script of commands, run as a child process by the tests.
add_executable(velmora_driver app/velmora_driver.cpp)
target_link_libraries(velmora_driver PRIVATE velmora_gui)

list(APPEND VELMORA_TESTS
  app:mainwindow:gui
  app:singleinstance:core
  app:terminationsignals:core)
