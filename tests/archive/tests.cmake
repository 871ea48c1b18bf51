list(APPEND VELMORA_TESTS
  archive:codec:core)
