# What `cmake --install` puts where, and the Debian package made from it (cpack -G DEB). Every folder comes from
# GNUInstallDirs; the program finds its files relative to its own folder (src/core/paths.h), so the prefix can
# be /usr, /opt/zelvora or ~/.local.

# The program and the modules it loads at first need: the charts and the updater.
install(TARGETS zelvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zelvora_monthchart zelvora_progresschart zelvora_updater LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zelvora)

# The read-only data. planner.db and zv.ini are the user's and are made in the user's folders at the first start.
# The shipped catalog gets a name of its own (ZV_SHIPPED_CATALOG): exercise.db beside it is the user's catalog
# when the prefix is ~/.local.
install(FILES ${ZV_APPDIR}/installation.ini ${ZV_APPDIR}/nutrition.db DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvora)
install(FILES ${ZV_APPDIR}/exercise.db DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvora RENAME ${ZV_SHIPPED_CATALOG})
install(DIRECTORY ${ZV_APPDIR}/images DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvora)

# The desktop's entry, icon, software-centre description and manual page.
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/zelvora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ZV_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/data/images/zelvora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ZV_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZV_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The package's own notes, where Debian keeps them: its folder is named after the package, not the project
# (GNUInstallDirs' DOCDIR would say "Zelvora").
install(FILES ${CMAKE_SOURCE_DIR}/data/doc/copyright ${ZV_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zelvora)

# The Debian package. CPack builds it from the install rules above, so the package holds exactly what an install
# does; its Depends come from dpkg-shlibdeps, which reads the libraries the program and the module link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelvora")
set(CPACK_PACKAGE_CONTACT "${ZV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weight control: energy of activities, nutrients of foods, a food diary")
# CPack puts the summary above this as the description's first line (its synopsis), so this is the long part
# only; CPack indents its lines by the one space the control file wants (two would show them verbatim).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zelvora tells the energy burnt in an activity, the nutrients of foods and
portions, and keeps a food diary by date against a daily energy budget with a
month chart. It computes the body mass index, the basal metabolic rate and an
ideal weight. English and Serbian interface.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZV_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
