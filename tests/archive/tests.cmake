list(APPEND VELMORA_TESTS
  archive:version2import:core)
