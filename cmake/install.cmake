# What `cmake --install` puts under the prefix on Linux and other Unix
# systems, and the Debian package that `cpack -G DEB` makes of it. (The
# Windows builds install into the zip instead: src/win32/korvatexw/CMakeLists.txt.)
include(GNUInstallDirs)

install(TARGETS korvatex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page made from its template, dist/korvatex.1.in, with the
# version filled in (CI checks this file with groff), installed compressed as man-db and Debian expect it; -n keeps the
# file's time out of the archive, so every build gives the same bytes.
set(KORVATEX_MAN_SOURCE ${PROJECT_BINARY_DIR}/dist/korvatex.1)
configure_file(${PROJECT_SOURCE_DIR}/dist/korvatex.1.in ${KORVATEX_MAN_SOURCE} @ONLY)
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
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What Debian wants beside them: the licence as a machine-readable copyright
# file (made from LICENSE, so the two cannot drift apart) and a changelog in
# Debian's format, compressed as the policy asks.
set(KORVATEX_DEBIAN_MAINTAINER "The KORVATEX developers")
set(KORVATEX_DEBIAN_DATE "Wed, 30 Dec 2026 00:00:00 +0000")  # the release date of this version
# The changelog's trailer must hold an address: an empty one, none made up.
set(KORVATEX_DEBIAN_CHANGED_BY "${KORVATEX_DEBIAN_MAINTAINER} <>")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE korvatex_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" korvatex_holder "${korvatex_license}")  # sets CMAKE_MATCH_1
set(korvatex_holder "${CMAKE_MATCH_1}")
string(FIND "${korvatex_license}" "Permission" korvatex_terms)  # the terms, behind title and holder
string(SUBSTRING "${korvatex_license}" ${korvatex_terms} -1 korvatex_license)
string(REGEX REPLACE "\n+$" "" korvatex_license "${korvatex_license}")
string(REGEX REPLACE "\n\n" "\n.\n" korvatex_license "${korvatex_license}")  # a blank line is " ."
string(REGEX REPLACE "\n" "\n " korvatex_license "${korvatex_license}")
file(WRITE ${PROJECT_BINARY_DIR}/dist/debian/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: korvatex\n"
     "\n"
     "Files: *\n"
     "Copyright: ${korvatex_holder}\n"
     "License: Expat\n"
     " ${korvatex_license}\n")
install(FILES ${PROJECT_BINARY_DIR}/dist/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${PROJECT_SOURCE_DIR}/dist/debian/changelog.in ${PROJECT_BINARY_DIR}/dist/debian/changelog @ONLY)
if(KORVATEX_GZIP)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
    COMMAND ${KORVATEX_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/dist/debian/changelog >
            ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/dist/debian/changelog
    COMMENT "Compressing the Debian changelog")
  add_custom_target(korvatex_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvatex)
set(CPACK_PACKAGE_VENDOR "The KORVATEX developers")
# Debian wants a name and a mail address; the project has no address, and
# none is made up here (lintian reports malformed-contact for it).
set(CPACK_PACKAGE_CONTACT "${KORVATEX_DEBIAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GS-Basic to AC1-BASIC 6 converter for the AC1 home computer")
# Lines of at most 80 characters in the control file, its leading blank
# included.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "korvatex converts BASIC programs of the East German AC1 home computer\n"
       "written in GS-Basic (a tokenised program image, a memory dump or a\n"
       "plain-text listing) into AC1-BASIC 6 program files, optionally with the\n"
       "32-byte tape header that emulators and the AC1's loaders expect, and\n"
       "shows programs as a listing or a hex dump.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # korvatex_VERSION_ARCH.deb
# The dependencies come from the libraries the program is linked against, as
# dpkg-shlibdeps finds them (libc6 only: the C++ runtime is linked in).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The completion file is read only where bash-completion is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
include(CPack)
