# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder (scripts/package does it all).
# Included at the end of the top-level list, when every program's target is known.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME glyphet)
set(CPACK_PACKAGE_VENDOR "The Glyphet developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "on-screen keyboard for phrases in a symbol font")
# Debian's extended description: lines of at most 80 characters, joined here with newlines.
set(CPACK_PACKAGE_DESCRIPTION
    "Glyphet shows a keyboard whose keys are drawn in a chosen font, such as a\n"
    "Greek face that puts its letters on the ordinary character codes. The phrase\n"
    "composed on it goes to the clipboard, as plain text and as text in the export\n"
    "font, and over the session bus into a running word processor in the export\n"
    "font.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# A maintainer address of valid form under the reserved .invalid domain: no real host is named.
set(GLYPHET_PACKAGE_MAINTAINER "Glyphet developers <maintainers@glyphet.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${GLYPHET_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# Beside what `cmake --install` puts in place: the Debian changelog and lintian's overrides.
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake.in ${PROJECT_BINARY_DIR}/cpack-project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-project.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision, as in data/debian/changelog.Debian: the package is glyphet_1.1-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# The Qt libraries come from dpkg-shlibdeps; what the programs use without linking is named here:
# the faces that stand in for the design faces, and the bus for the link and the help viewer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, dbus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-urw-base35, libreoffice-writer")

include(CPack)
