list(APPEND VELMORA_TESTS
  mainwindow:systemtray:gui)
set(VELMORA_TEST_SOURCES_systemtray options/StartedProgram.h ${VELMORA_STUB_BROWSER_SOURCES})
set(VELMORA_TEST_LIBS_systemtray velmora_stub_browser)
