# Installing and packaging: `cmake --install build` puts the program, its manual and the sample
# working files in place; `cpack` in the build folder makes a Debian package of the same.
include(GNUInstallDirs)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/quorvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(GLOB QV_SAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.TXT)
install(FILES ${QV_SAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Analyses past lottery drawings, predicts numbers and wheels them into tickets")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies come from the shared libraries the binary links (ncurses, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing goes through lp; the program runs without it and reports a printer fault.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_STRIP_FILES ON)
include(CPack)
