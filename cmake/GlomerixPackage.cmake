# Packaging: `cpack` in a build folder makes Debian packages of what `cmake --install` puts in
# place: glomerix (the game) and, when the server is built, glomerix-scoreboard.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glomerix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Glomerix developers")
set(CPACK_PACKAGE_CONTACT "The Glomerix developers <glomerix@glomerix.example>")
# No package-wide summary: CPack would put it before each package's own description, whose first
# line is that package's summary.
set(GLOMERIX_SUMMARY "puzzle game: clear a board of coloured bubbles")
set(CPACK_PACKAGE_DESCRIPTION
    "Glomerix is a puzzle game played on a square board of coloured bubbles. Click a bubble to mark \
the group of same-coloured bubbles joined to it and see what it is worth, click again to burst it \
for n x (n - 1) points. Bubbles fall, columns close up, special bubbles clear rows, columns and \
diagonals or multiply the points.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL glomerix)
set(CPACK_DEBIAN_GLOMERIX_PACKAGE_NAME glomerix)
set(CPACK_DEBIAN_GLOMERIX_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GLOMERIX_DESCRIPTION "${GLOMERIX_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.glomerix.example/")
# dpkg-shlibdeps finds the libraries the program links (Qt Core, Gui, Widgets and the C++
# runtime); the platform plugins that open a window are loaded at run time, so they are named:
# X11 (qt6-qpa-plugins) and native Wayland (qt6-wayland).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GLOMERIX_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
# The score field asks for Arial; Liberation Sans is its metric twin. Qt's own translations give
# the standard buttons of message boxes the player's language. xdg-open hands the score board's
# and the web site's addresses to the browser; without it those buttons do nothing.
set(CPACK_DEBIAN_GLOMERIX_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n, xdg-utils")

if(GLOMERIX_SERVER)
  list(APPEND CPACK_COMPONENTS_ALL scoreboard)
  set(CPACK_DEBIAN_SCOREBOARD_PACKAGE_NAME glomerix-scoreboard)
  set(CPACK_DEBIAN_SCOREBOARD_PACKAGE_SECTION web)
  # The libraries it links come from dpkg-shlibdeps; the database server and the reverse proxy
  # (an nginx example comes with it) may live elsewhere.
  set(CPACK_DEBIAN_SCOREBOARD_PACKAGE_SUGGESTS "postgresql, nginx")
  set(CPACK_DEBIAN_SCOREBOARD_DESCRIPTION "score board server for the Glomerix puzzle game\n\
glomerix-scoreboard takes the record submissions the game sends through the player's browser, \
checks them, stores them in SQLite or PostgreSQL and publishes the 10x10 board as a web page \
and as JSON. A systemd unit runs it as an unprivileged user.")
endif()

include(CPack)
