list(APPEND VELMORA_TESTS
  archive:codec:core
  archive:packing:core
  archive:fuzzcorpus:core)
