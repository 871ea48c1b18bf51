list(APPEND VELMORA_TESTS
  launch:grouplist:gui)
list(APPEND VELMORA_TESTS
  launch:popuppage:core
  launch:openurl:gui)
set(VELMORA_TEST_SOURCES_openurl launch/LaunchFixture.h ${VELMORA_STUB_BROWSER_SOURCES}
  ${VELMORA_HTTP_SERVER_SOURCES})
set(VELMORA_TEST_LIBS_openurl velmora_stub_browser)
list(APPEND VELMORA_TESTS
  launch:batchlaunch:gui)
set(VELMORA_TEST_SOURCES_batchlaunch launch/LaunchFixture.h ${VELMORA_STUB_BROWSER_SOURCES}
  ${VELMORA_HTTP_SERVER_SOURCES})
set(VELMORA_TEST_LIBS_batchlaunch velmora_stub_browser)
list(APPEND VELMORA_TESTS
  launch:selfclosing:gui)
set(VELMORA_TEST_SOURCES_selfclosing launch/LaunchFixture.h)
