list(APPEND VELMORA_TESTS
  options:options:gui)
