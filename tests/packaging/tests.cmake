# The desktop entry and the metainfo pass their validators; the Debian package installs
# into a temporary root and the installed program starts and shuts down there.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME desktop_entry_valid
         COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/velmora.desktop)
add_test(NAME metainfo_valid
         COMMAND ${APPSTREAMCLI} validate --no-net
                 ${PROJECT_SOURCE_DIR}/data/io.velmora.Velmora.metainfo.xml)
add_test(NAME debian_package
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install-test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(desktop_entry_valid metainfo_valid debian_package
                     PROPERTIES LABELS "packaging" TIMEOUT 900)
set_tests_properties(debian_package PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;ASAN_OPTIONS=detect_leaks=0")
