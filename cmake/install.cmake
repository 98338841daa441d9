# Installing and packaging: `cmake --install build` puts the program, its manual, the completion
# scripts of bash, zsh and fish and the sample working files in place; `cpack` in the build folder
# makes a Debian package of the same, with the copyright file and the changelog a distribution
# expects.
include(GNUInstallDirs)

# Who answers for the package; a packager sets their own.
set(QV_PACKAGE_CONTACT "Quorvane developers <developers@quorvane.example.org>"
    CACHE STRING "Maintainer of the Debian package: a name and a mail address")

set(QV_PACKAGED ${CMAKE_BINARY_DIR}/packaged)
file(MAKE_DIRECTORY ${QV_PACKAGED})

# The manual names the folders of this install, and goes in gzipped, as manuals are installed.
file(READ ${CMAKE_SOURCE_DIR}/man/quorvane.1 QV_MAN_TEXT)
string(REPLACE "/usr/share/" "${CMAKE_INSTALL_FULL_DATADIR}/" QV_MAN_TEXT "${QV_MAN_TEXT}")
file(WRITE ${QV_PACKAGED}/quorvane.1 "${QV_MAN_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/quorvane.1)

configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${QV_PACKAGED}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${QV_PACKAGED}/changelog @ONLY)

# gzip -n keeps no name or time stamp, so the same sources give the same package.
add_custom_command(OUTPUT ${QV_PACKAGED}/quorvane.1.gz
                   COMMAND gzip -9nc ${QV_PACKAGED}/quorvane.1 > ${QV_PACKAGED}/quorvane.1.gz
                   DEPENDS ${QV_PACKAGED}/quorvane.1 VERBATIM)
add_custom_command(OUTPUT ${QV_PACKAGED}/changelog.gz
                   COMMAND gzip -9nc ${QV_PACKAGED}/changelog > ${QV_PACKAGED}/changelog.gz
                   DEPENDS ${QV_PACKAGED}/changelog VERBATIM)
# The completion scripts are written by the program itself from its own options.
add_custom_command(OUTPUT ${QV_PACKAGED}/quorvane.bash ${QV_PACKAGED}/_quorvane ${QV_PACKAGED}/quorvane.fish
                   COMMAND quorvane completion bash > ${QV_PACKAGED}/quorvane.bash
                   COMMAND quorvane completion zsh > ${QV_PACKAGED}/_quorvane
                   COMMAND quorvane completion fish > ${QV_PACKAGED}/quorvane.fish
                   DEPENDS quorvane VERBATIM)
add_custom_target(quorvane_packaged ALL
                  DEPENDS ${QV_PACKAGED}/quorvane.1.gz ${QV_PACKAGED}/changelog.gz ${QV_PACKAGED}/quorvane.bash
                          ${QV_PACKAGED}/_quorvane ${QV_PACKAGED}/quorvane.fish)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QV_PACKAGED}/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QV_PACKAGED}/quorvane.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME quorvane)
install(FILES ${QV_PACKAGED}/_quorvane DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${QV_PACKAGED}/quorvane.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${QV_PACKAGED}/copyright ${QV_PACKAGED}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB QV_SAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.TXT)
install(FILES ${QV_SAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane)
# The JSON Schema of each command's --json document.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/schema/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane/schema FILES_MATCHING PATTERN "*.schema.json")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lottery drawing analysis, predictions and wheels")
# CPack puts the summary on the first line and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvane keeps a plain text file of past lottery drawings, tests nine families
of prediction methods against every past drawing and rates them beside what
chance alone would give, predicts the next drawing from the best-rated
methods, and wheels up to 18 chosen numbers into tickets that guarantee a
number of hits.
.
It runs full screen in any terminal of at least 80 x 25, driven from the
keyboard, and as commands for scripts: import a published history, analyze,
predict, wheel, check tickets and back-test the analysis on unseen drawings.")
set(CPACK_PACKAGE_CONTACT "${QV_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QV_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies come from the shared libraries the binary links (ncurses, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing goes through lp; the program runs without it and reports a printer fault.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_STRIP_FILES ON)
# Folders the package creates get the usual modes whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
