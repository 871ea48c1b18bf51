list(APPEND VELMORA_TESTS
  launch:popuppage:core)
