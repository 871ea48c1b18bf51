# The stand-in default browser and the loopback web server used by the platform and
# launch tests.
add_executable(stub_browser platform/stub_browser.cpp)
if(XCB_FOUND)
  target_link_libraries(stub_browser PRIVATE PkgConfig::XCB)
  target_compile_definitions(stub_browser PRIVATE VELMORA_HAVE_XCB)
endif()
add_library(velmora_stub_browser INTERFACE)
add_dependencies(velmora_stub_browser stub_browser)
target_compile_definitions(velmora_stub_browser INTERFACE
  VELMORA_STUB_BROWSER="$<TARGET_FILE:stub_browser>")
set(VELMORA_STUB_BROWSER_SOURCES platform/StubBrowser.cpp platform/StubBrowser.h)
# Xvfb with a window manager, for the window-state tests.
set(VELMORA_X11_DESKTOP_SOURCES platform/X11Desktop.cpp platform/X11Desktop.h)
set(VELMORA_HTTP_SERVER_SOURCES platform/LoopbackHttpServer.cpp platform/LoopbackHttpServer.h)

list(APPEND VELMORA_TESTS
  platform:systemlocations:core
  platform:browserrules:core
  platform:defaultbrowser:core
  platform:embeddedbrowser:gui
  platform:x11windowstate:x11)

set(VELMORA_TEST_SOURCES_defaultbrowser ${VELMORA_STUB_BROWSER_SOURCES})
set(VELMORA_TEST_LIBS_defaultbrowser velmora_stub_browser)
set(VELMORA_TEST_SOURCES_embeddedbrowser ${VELMORA_HTTP_SERVER_SOURCES})
set(VELMORA_TEST_SOURCES_x11windowstate ${VELMORA_STUB_BROWSER_SOURCES}
  ${VELMORA_X11_DESKTOP_SOURCES})
set(VELMORA_TEST_LIBS_x11windowstate velmora_stub_browser)
if(XCB_FOUND)
  list(APPEND VELMORA_TEST_LIBS_x11windowstate PkgConfig::XCB)
endif()
