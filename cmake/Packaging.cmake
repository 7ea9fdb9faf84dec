# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` installs.
set(CPACK_PACKAGE_NAME forkdraw)
set(CPACK_PACKAGE_VENDOR "The forkdraw developers")
set(CPACK_PACKAGE_CONTACT "The forkdraw developers <forkdraw@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://forkdraw.github.io)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small drawing program for circles and forked figures")
set(CPACK_PACKAGE_DESCRIPTION
    "forkdraw opens one window with a narrow column of controls at its left\n"
    "edge: the size of circles, the length of lines and a button that clears\n"
    "the drawing. A left click places a circle, a right click a forked figure:\n"
    "two arms 30 degrees apart, each ending in a circle.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# A package installs under /usr, whatever prefix the build folder was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build folder; the package carries the stripped program.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Qt 6 and C++ runtime packages that the executable links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without these it still runs: through XWayland on a Wayland desktop, and with a generic icon.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, hicolor-icon-theme")

include(CPack)
