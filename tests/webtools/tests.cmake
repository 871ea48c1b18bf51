list(APPEND VELMORA_TESTS
  webtools:cleanurl:core)
