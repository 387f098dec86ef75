# Packaging: `cpack` in a build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glomerix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Glomerix developers")
set(CPACK_PACKAGE_CONTACT "The Glomerix developers <glomerix@glomerix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: clear a board of coloured bubbles")
set(CPACK_PACKAGE_DESCRIPTION
    "Glomerix is a puzzle game played on a square board of coloured bubbles. Click a bubble to mark \
the group of same-coloured bubbles joined to it and see what it is worth, click again to burst it \
for n x (n - 1) points. Bubbles fall, columns close up, special bubbles clear rows, columns and \
diagonals or multiply the points.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.glomerix.example/")
# dpkg-shlibdeps finds the libraries the program links (Qt Core, Gui, Widgets and the C++
# runtime); the platform plugins that open a window are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The score field asks for Arial; Liberation Sans is its metric twin. xdg-open hands the score
# board's and the web site's addresses to the browser; without it those buttons do nothing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")

include(CPack)
