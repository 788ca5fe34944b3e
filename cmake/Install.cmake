# Desktop integration: what `cmake --install` puts where (the program, its desktop
# entry, hicolor icons and AppStream metainfo), and the Debian package CPack makes of it.
include(GNUInstallDirs)

set(BLOBRUSH_APP_ID io.github.blobrush.Blobrush)
set(BLOBRUSH_ICON_SIZES 16 22 24 32 48 64 128 256)

# The theme icons are drawn from the program icon at build time, so they can never
# drift from the icon the windows show.
add_executable(blobrush-icons ${PROJECT_SOURCE_DIR}/res/desktop/DrawIcons.cpp)
target_link_libraries(blobrush-icons PRIVATE blobrush_core)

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
add_custom_target(blobrush_icons ALL DEPENDS ${blobrush_icon_files})

install(TARGETS blobrush RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/${BLOBRUSH_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/${BLOBRUSH_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${blobrush_icon_theme} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The install test needs to know which tree to install and with which tools.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    BLOBRUSH_BUILD_DIR="${PROJECT_BINARY_DIR}"
    BLOBRUSH_CMAKE="${CMAKE_COMMAND}"
    BLOBRUSH_CPACK="${CMAKE_CPACK_COMMAND}"
    BLOBRUSH_VERSION="${PROJECT_VERSION}")
  add_dependencies(test_install blobrush blobrush_icons)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blobrush)
set(CPACK_PACKAGE_VENDOR "Blobrush developers")
set(CPACK_PACKAGE_CONTACT "Blobrush developers <blobrush@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player arcade game: chase the bouncing white ball")
set(CPACK_PACKAGE_DESCRIPTION "Two players share one keyboard, each steering a shaded ball across a black field to touch the Scout, a small white ball that bounces around by itself. Every moment of contact is a point; the first to the chosen limit wins.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries it links: Qt's display plugins, without which no window opens,
# and the font that stands in for the one the windows ask for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
include(CPack)
