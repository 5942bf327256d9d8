# SPDX-License-Identifier: 0BSD
# aeabi-ldiv0-check, with the release it names for --version, and its man
# page.  It reads ARM files on whatever machine it is installed on, so a
# build for the build machine (AEABI_LDIV0_LIBRARY=OFF) installs it alone.
configure_file(tools/aeabi-ldiv0-check ${PROJECT_BINARY_DIR}/aeabi-ldiv0-check @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/aeabi-ldiv0-check DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT Development)
install(FILES man/aeabi-ldiv0-check.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Documentation)
