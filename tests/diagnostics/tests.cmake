list(APPEND VELMORA_TESTS
  diagnostics:errorlog:core)

# Error report, update check, About box, and the stand-in for the maker's site.
list(APPEND VELMORA_TESTS
  diagnostics:errorreport:core
  diagnostics:updateprotocol:core
  diagnostics:updatecheck:core
  diagnostics:siteserver:core
  diagnostics:systeminfotool:core
  diagnostics:about:gui
  diagnostics:sendweberror:gui
  diagnostics:updatecheckcommand:gui)

# Tests that run the site server link this: it builds the server first and tells the
# fixture where the executable is.
add_library(velmora_test_siteserver INTERFACE)
target_sources(velmora_test_siteserver INTERFACE
  ${CMAKE_CURRENT_LIST_DIR}/SiteServerProcess.cpp ${CMAKE_CURRENT_LIST_DIR}/SiteServerProcess.h)
target_compile_definitions(velmora_test_siteserver INTERFACE
  VELMORA_SITE_SERVER="$<TARGET_FILE:velmora-site-server>")
add_dependencies(velmora_test_siteserver velmora-site-server)
set(VELMORA_TEST_LIBS_siteserver velmora_test_siteserver Qt6::Network)
set(VELMORA_TEST_LIBS_sendweberror velmora_test_siteserver)
set(VELMORA_TEST_LIBS_updatecheckcommand velmora_test_siteserver)
