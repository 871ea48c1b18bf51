list(APPEND VELMORA_TESTS
  platform:systemlocations:core)
