# What `make install` puts where (under PREFIX, or /usr in the Debian package), and the package itself.
# The printing and mail modules install themselves beside these (src/printing/module, src/printing/mail).
include(GNUInstallDirs)

install(TARGETS veltro5 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages are installed compressed, as Debian keeps them; -n leaves out the name and time, so the
# same page always gives the same bytes.
find_program(VELTRO_GZIP gzip REQUIRED)
set(VELTRO_MANPAGE ${CMAKE_SOURCE_DIR}/man/veltro5.1)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/veltro5.1.gz
                   COMMAND ${VELTRO_GZIP} -9nc ${VELTRO_MANPAGE} > ${CMAKE_BINARY_DIR}/veltro5.1.gz
                   DEPENDS ${VELTRO_MANPAGE})
add_custom_target(veltro5_manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/veltro5.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/veltro5.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The bash completion, where bash-completion looks for it by the command's name.
install(FILES ${CMAKE_SOURCE_DIR}/completion/veltro5 DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The sample league, to copy into a folder of one's own.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/veltro5/examples
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltro5)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps the books of a ten-pin bowling league")
set(CPACK_PACKAGE_DESCRIPTION
    "VELTRO-5 is the league secretary's full-screen program for a terminal. It
keeps a league's teams, bowlers and substitutes, takes each week's games,
works out games won, averages, handicaps and the season's high games, and
prints the standing and recap sheets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Maintainer field, the changelog and the copyright file, and the dependencies on the libraries
# the program links against, are worked out as the package is made (cmake/deb/package_time.cmake);
# what it needs at run time beyond those libraries is named here: the monospace font of the printouts,
# and SQLite, which the program loads itself when it first opens the season record.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsqlite3-0")
# --mail hands the week to the system's mail transfer agent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-mta | mail-transport-agent")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/deb/package_time.cmake)
set(CPACK_VELTRO_DEB_DIR ${CMAKE_SOURCE_DIR}/cmake/deb)
set(CPACK_VELTRO_BINARIES ${CMAKE_BINARY_DIR}/packaged-binaries.txt)
file(GENERATE OUTPUT ${CPACK_VELTRO_BINARIES}
     CONTENT "$<TARGET_FILE:veltro5>\n$<TARGET_FILE:veltro5-printing>\n$<TARGET_FILE:veltro5-mail>\n")
include(CPack)
