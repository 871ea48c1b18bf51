list(APPEND VELMORA_TESTS
  mainwindow:slottexts:core
  mainwindow:pastedistribution:core
  mainwindow:custompopupfields:core
  mainwindow:urlboxes:gui
  mainwindow:slotcommands:gui
  mainwindow:custompopup:gui)
