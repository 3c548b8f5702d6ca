# Debian packages, built with `cpack -G DEB` in a configured and built tree:
#   cardlint      the command line, its manual page and bash completion
#   cardlint-gui  the window, its desktop entry, icon and MIME type
# The binaries are stripped on the way in.  Package a Release build
# (-DCMAKE_BUILD_TYPE=Release): cpack takes whatever the tree was built as.
# The dependencies on shared libraries are found by dpkg-shlibdeps (dpkg-dev).

set(CPACK_PACKAGE_NAME cardlint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Cardlint")
# The synopsis of both packages; each description below goes on from it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "verifier of PBN files of contract-bridge games")
set(CPACK_PACKAGE_CONTACT "Cardlint maintainers <cardlint@localhost>")
set(CPACK_STRIP_FILES ON)
# Packages hold the files of the build's install rules, by component.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(CARDLINT_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME cardlint)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "Reads Portable Bridge Notation (PBN 1.0) files game by game, checks every
tag and value and the auction and play against the laws of bridge, logs
every finding and writes every faultless game again in the normalised PBN
export format.  This package holds the command line, cardlint.")
set(CPACK_DEBIAN_GUI_PACKAGE_NAME cardlint-gui)
# Beyond the libraries it links: Qt's SVG plugin draws the icon, and
# shared-mime-info turns the file type into the system's MIME database.
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "shared-mime-info")
set(CPACK_DEBIAN_GUI_DESCRIPTION
    "The desktop window of the Cardlint verifier of Portable Bridge Notation
(PBN 1.0) files, cardlint-gui: pick the import, export and logging files
and press Verify.")

include(CPack)
cpack_add_component(cli DISPLAY_NAME "cardlint command line")
if(CARDLINT_GUI)
  cpack_add_component(gui DISPLAY_NAME "cardlint window")
endif()
