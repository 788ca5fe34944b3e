# SPDX-License-Identifier: MIT
# Desktop integration: what `cmake --install` puts where (the program, its desktop entry,
# hicolor icons, AppStream metainfo and manual page), and the Debian package CPack makes
# of it, with the program in games/ and Debian's copyright and changelog beside it.
include(GNUInstallDirs)

set(BLOBRUSH_ICON_SIZES 16 22 24 32 48 64 128 256)
set(BLOBRUSH_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "Where `cmake --install` puts the program, below the prefix (the Debian package uses games)")
# The Debian revision: the package's version is the program's, then this.
set(BLOBRUSH_DEBIAN_REVISION 1)
set(blobrush_desktop_dir ${PROJECT_SOURCE_DIR}/res/desktop)

# The theme icons are drawn at build time by the code that draws the program icon, so
# they can never drift from the icon the windows show.
add_executable(blobrush-icons ${blobrush_desktop_dir}/DrawIcons.cpp)
target_link_libraries(blobrush-icons PRIVATE blobrush_drawing blobrush_bitmap blobrush_res)

set(blobrush_icon_theme ${PROJECT_BINARY_DIR}/icons/hicolor)
set(blobrush_icon_files "")
foreach(size IN LISTS BLOBRUSH_ICON_SIZES)
  list(APPEND blobrush_icon_files ${blobrush_icon_theme}/${size}x${size}/apps/${BLOBRUSH_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${blobrush_icon_files}
  COMMAND blobrush-icons ${blobrush_icon_theme} ${BLOBRUSH_APP_ID} ${BLOBRUSH_ICON_SIZES}
  DEPENDS blobrush-icons
  COMMENT "Drawing the desktop icons"
  VERBATIM)

# The manual page and Debian's changelog go out compressed, as Debian wants them: gzip
# at its best, with no name or time stamp inside, so every build makes the same bytes.
set(blobrush_doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${blobrush_desktop_dir}/blobrush.6.in ${blobrush_doc_dir}/source/blobrush.6 @ONLY)
configure_file(${blobrush_desktop_dir}/changelog.Debian ${blobrush_doc_dir}/source/changelog.Debian COPYONLY)
set(blobrush_gzipped "")
foreach(name IN ITEMS blobrush.6 changelog.Debian)
  add_custom_command(
    OUTPUT ${blobrush_doc_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${blobrush_doc_dir}/source/${name} ${blobrush_doc_dir}/${name}
    COMMAND gzip -9nf ${blobrush_doc_dir}/${name}
    DEPENDS ${blobrush_doc_dir}/source/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND blobrush_gzipped ${blobrush_doc_dir}/${name}.gz)
endforeach()
add_custom_target(blobrush_icons ALL DEPENDS ${blobrush_icon_files} ${blobrush_gzipped})

# The desktop entry and the metainfo are installed under the app id, which the build
# writes into them. The package's desktop entry names the program by its full path:
# /usr/games is on a Debian user's PATH, but not on every session's or service manager's.
set(blobrush_package_prefix /usr)
set(blobrush_desktop ${PROJECT_BINARY_DIR}/desktop/${BLOBRUSH_APP_ID}.desktop)
set(blobrush_package_desktop ${PROJECT_BINARY_DIR}/package/${BLOBRUSH_APP_ID}.desktop)
set(blobrush_metainfo ${PROJECT_BINARY_DIR}/desktop/${BLOBRUSH_APP_ID}.metainfo.xml)
set(blobrush_exec blobrush)
configure_file(${blobrush_desktop_dir}/blobrush.desktop.in ${blobrush_desktop} @ONLY)
set(blobrush_exec ${blobrush_package_prefix}/games/blobrush)
configure_file(${blobrush_desktop_dir}/blobrush.desktop.in ${blobrush_package_desktop} @ONLY)
configure_file(${blobrush_desktop_dir}/blobrush.metainfo.xml.in ${blobrush_metainfo} @ONLY)

# A plain install takes the component "program" and every file installed without a
# component ("Unspecified"); the package takes those files, "game" (the same program,
# in games/, with its own desktop entry) and "debian", which a plain install leaves out.
install(TARGETS blobrush RUNTIME DESTINATION ${BLOBRUSH_INSTALL_BINDIR} COMPONENT program)
install(FILES ${blobrush_desktop}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(TARGETS blobrush RUNTIME DESTINATION games COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${blobrush_package_desktop}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${blobrush_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${blobrush_icon_theme} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${blobrush_doc_dir}/blobrush.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${blobrush_desktop_dir}/copyright ${blobrush_doc_dir}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/blobrush COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${blobrush_desktop_dir}/lintian-overrides RENAME blobrush
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)

# cpack packs what the build made and builds nothing itself: the package test runs once
# the build is done, and must not rebuild the tree in the middle of the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blobrush)
set(CPACK_PACKAGE_VENDOR "Blobrush developers")
set(CPACK_PACKAGE_CONTACT "Blobrush developers <blobrush@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player arcade game: chase the bouncing white ball")
# One line of the control file each, none longer than 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Two players share one keyboard, each steering a shaded ball across a black"
  "field to touch the Scout, a small white ball that bounces around by itself."
  "Every moment of contact is a point; the first to the chosen limit of 100, 500"
  "or 1000 points wins."
  ""
  "A key press only sets a ball's direction: the ball keeps going that way and"
  "turns away from the walls. Player 1 steers with the arrow keys, Player 2 with"
  "r, f, d and g, and p pauses the game. The options change each ball's colour"
  "and speed, the Scout's speed and the size of the field, and offer a mode in"
  "which the Scout changes its course every two seconds.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${blobrush_package_prefix})
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};game;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BLOBRUSH_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries it links (Qt's X11 display plugin comes with libqt6gui6): the font
# that stands in for the one the windows ask for. Qt's Wayland plugin lets the game run
# as a native Wayland client where no X server is at hand.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
