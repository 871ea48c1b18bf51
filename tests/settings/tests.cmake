list(APPEND VELMORA_TESTS
  settings:inifile:core
  settings:fileapi:core
  settings:conversions:core
  settings:pause:core)
