# The Debian package: `cpack` in a Linux build folder writes
# dist/tarvik_VERSION_ARCH.deb from what `cmake --install` installs, with the
# Depends computed from the programs' libraries (dpkg-shlibdeps).
if(WIN32)
  return()  # the Windows zip is made by scripts/package
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "training camps for FBPro football leagues")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Tarvik runs training camps on the league files of the football simulation\n\
game FBPro: team owners enter camp percentages and send small camp data files,\n\
the commissioner runs the camps, which move each player's ratings towards his\n\
potential. Every run backs up the league first. The desktop program is tarvik,\n\
the command-line tool tarvik-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarvik_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TARVIK_MAINTAINER})
# A tool for a game, not a game (those live in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcrypto is loaded when the first hash is needed, so the computed Depends
# cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libssl3 | libssl3t64")
if(TARVIK_HOME_PAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARVIK_HOME_PAGE})
endif()
include(CPack)
