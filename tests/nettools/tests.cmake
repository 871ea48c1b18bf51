list(APPEND VELMORA_TESTS
  nettools:echotext:core
  nettools:whois:core
  nettools:loopback:core
  nettools:netdialogs:gui
  nettools:netlab:gui)
set(VELMORA_TEST_SOURCES_whois nettools/WhoisTestServer.cpp nettools/WhoisTestServer.h)
set(VELMORA_TEST_SOURCES_netdialogs nettools/WhoisTestServer.cpp nettools/WhoisTestServer.h)
set(VELMORA_TEST_SOURCES_netlab nettools/WhoisTestServer.cpp nettools/WhoisTestServer.h
                                nettools/NetLab.cpp nettools/NetLab.h)
