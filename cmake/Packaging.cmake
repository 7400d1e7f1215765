# `cpack -G DEB` in a build directory makes vaskorel_VERSION_ARCH.deb: the
# program, its content and the desktop files under /usr, with dependencies
# worked out by dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vaskorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vaskorel team")
set(CPACK_PACKAGE_CONTACT "The Vaskorel team <team@vaskorel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view action game steered by the mouse alone")
# The long description only: CPack puts the summary above it as the first
# line, and indents each line by one space itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A ninja, steered by the mouse alone, crosses seven maps of crows, spiders,
boars, wolves, samurai and enemy ninja and fights a boss at the end. Plays
full screen or in a window at 1600x900 and 60 frames a second.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the game asks fontconfig for by name; they are not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35 | fonts-texgyre, fonts-ipafont-mincho")
set(CPACK_STRIP_FILES ON)
include(CPack)
