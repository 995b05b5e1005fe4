# What `cmake --install` puts under the prefix on Linux and other Unix
# systems, and the Debian package that `cpack -G DEB` makes of it. (The
# Windows builds install into the zip instead: src/win32/korvatexw/CMakeLists.txt.)
include(GNUInstallDirs)

install(TARGETS korvatex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page with the version filled in (CI checks this file with
# groff), installed compressed as man-db and Debian expect it; -n keeps the
# file's time out of the archive, so every build gives the same bytes.
set(KORVATEX_MAN_SOURCE ${PROJECT_BINARY_DIR}/dist/korvatex.1)
configure_file(${PROJECT_SOURCE_DIR}/dist/korvatex.1 ${KORVATEX_MAN_SOURCE} @ONLY)
find_program(KORVATEX_GZIP gzip)
if(KORVATEX_GZIP)
  set(KORVATEX_MAN_PAGE ${PROJECT_BINARY_DIR}/dist/korvatex.1.gz)
  add_custom_command(
    OUTPUT ${KORVATEX_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dist
    COMMAND ${KORVATEX_GZIP} -9 -n -c ${KORVATEX_MAN_SOURCE} > ${KORVATEX_MAN_PAGE}
    DEPENDS ${KORVATEX_MAN_SOURCE}
    COMMENT "Compressing the manual page")
  add_custom_target(korvatex_man_page ALL DEPENDS ${KORVATEX_MAN_PAGE})
else()
  set(KORVATEX_MAN_PAGE ${KORVATEX_MAN_SOURCE})
endif()
install(FILES ${KORVATEX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/dist/korvatex.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME korvatex)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvatex)
set(CPACK_PACKAGE_VENDOR "The KORVATEX developers")
set(CPACK_PACKAGE_CONTACT "The KORVATEX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GS-Basic to AC1-BASIC 6 converter for the AC1 home computer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "korvatex converts BASIC programs of the East German AC1 home computer written in\n"
       "GS-Basic (a tokenised program image, a memory dump or a plain-text listing) into\n"
       "AC1-BASIC 6 program files, optionally with the 32-byte tape header that emulators\n"
       "and the AC1's loaders expect, and shows programs as a listing or a hex dump.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # korvatex_VERSION_ARCH.deb
# The dependencies come from the libraries the program is linked against, as
# dpkg-shlibdeps finds them (libc6 only: the C++ runtime is linked in).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
