list(APPEND VELMORA_TESTS
  webtools:cleanurl:core)

list(APPEND VELMORA_TESTS
  webtools:internetshortcut:core
  webtools:favoritesbrowser:core
  webtools:weblookups:core
  webtools:webaddfav:gui
  webtools:pagecommands:gui)
set(VELMORA_TEST_SOURCES_pagecommands webtools/WebPageServer.cpp webtools/WebPageServer.h)
