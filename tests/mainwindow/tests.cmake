list(APPEND VELMORA_TESTS
  mainwindow:slottexts:core
  mainwindow:pastedistribution:core
  mainwindow:custompopupfields:core
  mainwindow:urlboxes:gui
  mainwindow:slotcommands:gui
  mainwindow:custompopup:gui
  mainwindow:execute:x11
  mainwindow:systemtray:gui)
set(VELMORA_TEST_SOURCES_execute ${VELMORA_STUB_BROWSER_SOURCES} ${VELMORA_X11_DESKTOP_SOURCES})
set(VELMORA_TEST_LIBS_execute velmora_stub_browser)
if(XCB_FOUND)
  list(APPEND VELMORA_TEST_LIBS_execute PkgConfig::XCB)
endif()
set(VELMORA_TEST_SOURCES_systemtray options/StartedProgram.h ${VELMORA_STUB_BROWSER_SOURCES})
set(VELMORA_TEST_LIBS_systemtray velmora_stub_browser)
