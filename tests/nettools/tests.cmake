list(APPEND VELMORA_TESTS
  nettools:echotext:core
  nettools:whois:core
  nettools:loopback:core)
set(VELMORA_TEST_SOURCES_whois nettools/WhoisTestServer.cpp nettools/WhoisTestServer.h)
