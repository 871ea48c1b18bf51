list(APPEND VELMORA_TESTS
  options:options:gui
  options:optionsettings:core
  options:optionsdialog:gui)
