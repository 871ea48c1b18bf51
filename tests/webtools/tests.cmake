list(APPEND VELMORA_TESTS
  webtools:internetshortcut:core
  webtools:favoritesbrowser:core)
list(APPEND VELMORA_TESTS
  webtools:webaddfav:gui)
