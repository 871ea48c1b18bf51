list(APPEND VELMORA_TESTS
  diagnostics:errorlog:core)
