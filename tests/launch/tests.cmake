list(APPEND VELMORA_TESTS
  launch:grouplist:gui)
