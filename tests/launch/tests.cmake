list(APPEND VELMORA_TESTS
  launch:popuppage:core
  launch:openurl:gui)
set(VELMORA_TEST_SOURCES_openurl launch/LaunchFixture.h ${VELMORA_STUB_BROWSER_SOURCES}
  ${VELMORA_HTTP_SERVER_SOURCES})
set(VELMORA_TEST_LIBS_openurl velmora_stub_browser)
