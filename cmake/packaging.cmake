# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages: `cpack -G DEB` in the build folder (scripts/package does it all) makes
# glyphet (the keyboard and the help viewer) and glyphet-writer (the bridge to Writer), one
# package per install component.
# Included at the end of the top-level list, when every program's target is known.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME glyphet)
set(CPACK_PACKAGE_VENDOR "The Glyphet developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian's descriptions: a summary line, then lines of at most 80 characters (no semicolons: they
# would split the list), joined here with newlines. Each package's summary is its own, so the
# project's summary is left unset (CPack would put it before both).
set(CPACK_DEBIAN_GLYPHET_DESCRIPTION
    "phrase keyboard for symbol and foreign fonts\n"
    "Glyphet shows a keyboard whose keys are drawn in a chosen font, such as a\n"
    "Greek face that puts its letters on the ordinary character codes. The phrase\n"
    "composed on it goes to the clipboard, as plain text and as text in the export\n"
    "font, and, with glyphet-writer, into LibreOffice Writer in the export font.")
string(JOIN "" CPACK_DEBIAN_GLYPHET_DESCRIPTION ${CPACK_DEBIAN_GLYPHET_DESCRIPTION})
set(CPACK_DEBIAN_WRITER_DESCRIPTION
    "Writer bridge for the Glyphet phrase keyboard\n"
    "glyphet-writer answers Glyphet's word-processor link on the session bus and has\n"
    "LibreOffice Writer paste each exported phrase at the caret in the export font,\n"
    "then go on in the base font. Glyphet starts it when a phrase is exported and no\n"
    "word processor answers. Without it, Glyphet exports to the clipboard only.")
string(JOIN "" CPACK_DEBIAN_WRITER_DESCRIPTION ${CPACK_DEBIAN_WRITER_DESCRIPTION})
# A maintainer address of valid form under the reserved .invalid domain: no real host is named.
set(GLYPHET_PACKAGE_MAINTAINER "Glyphet developers <maintainers@glyphet.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${GLYPHET_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# Each component is installed alone, which brings in the Debian changelog and lintian's
# overrides (data/CMakeLists.txt).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL glyphet writer)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision, as in data/debian/changelog.Debian: the package is glyphet_1.1-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# The libraries linked come from dpkg-shlibdeps; what the programs use without linking is named
# here: the faces that stand in for the design faces, and the bus for the link and the help
# viewer; the bridge starts Writer and is of no use without the keyboard of its own version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(GLYPHET_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_GLYPHET_PACKAGE_NAME glyphet)
# libxkbregistry0 (when the Layout menu first opens) and libxtst6 (at the first paste into the
# window below) are opened, not linked, so dpkg-shlibdeps does not see them; xkb-data holds the
# layouts and libx11-data the compose tables of the dead keys.
set(CPACK_DEBIAN_GLYPHET_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, dbus, libxkbregistry0, libxtst6, xkb-data, libx11-data")
set(CPACK_DEBIAN_GLYPHET_PACKAGE_RECOMMENDS "glyphet-writer, qt6-wayland, fonts-urw-base35")
set(CPACK_DEBIAN_WRITER_PACKAGE_NAME glyphet-writer)
set(CPACK_DEBIAN_WRITER_PACKAGE_DEPENDS "glyphet (= ${GLYPHET_PACKAGE_VERSION}), libreoffice-writer, dbus")
set(CPACK_DEBIAN_WRITER_PACKAGE_SECTION editors)

include(CPack)
