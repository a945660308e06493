# What `cmake --install` puts where: the program in bin/, and under share/ its desktop entry, its
# hicolor icons and its AppStream metadata, where desktops and software centres look for them, and
# the tracker lists it judges cookies by.
include(GNUInstallDirs)

set(CRUMBWARDEN_APP_ID "io.github.crumbwarden.Crumbwarden")
set(CRUMBWARDEN_HOMEPAGE_URL "https://crumbwarden.github.io" CACHE STRING
  "Project home page, named in the AppStream metadata and the package; screenshots/ under it holds docs/screenshots/")
# The day of the release that project(VERSION) names; change both together.
set(CRUMBWARDEN_RELEASE_DATE "2026-12-17")

if(TARGET crumbwarden)
  install(TARGETS crumbwarden RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(resources ${PROJECT_SOURCE_DIR}/resources)
  install(FILES ${resources}/${CRUMBWARDEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # Icons are named after the application id, which the desktop entry's Icon key gives.
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size 48 128 256)
    install(FILES ${resources}/icons/crumbwarden-${size}.png DESTINATION ${icons}/${size}x${size}/apps
      RENAME ${CRUMBWARDEN_APP_ID}.png)
  endforeach()
  install(FILES ${resources}/icons/crumbwarden.svg DESTINATION ${icons}/scalable/apps RENAME ${CRUMBWARDEN_APP_ID}.svg)

  install(FILES ${CW_TRACKER_LIST_SOURCES} DESTINATION ${CMAKE_INSTALL_DATADIR}/crumbwarden/lists)

  # What Debian asks of every package: the machine-readable copyright, naming each shipped list with
  # its source and licence, and the changelog, compressed without a time stamp.
  set(CRUMBWARDEN_PACKAGE_MAINTAINER "Crumbwarden developers <crumbwarden@users.noreply.github.com>" CACHE STRING
    "Maintainer named in the Debian package, as Name <address>")
  set(docs ${CMAKE_INSTALL_DATADIR}/doc/crumbwarden)
  install(FILES ${resources}/debian/copyright DESTINATION ${docs})
  configure_file(${resources}/debian/changelog.in ${PROJECT_BINARY_DIR}/resources/changelog.Debian @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/resources/changelog.Debian.gz
    COMMAND gzip -9 -n -f -k ${PROJECT_BINARY_DIR}/resources/changelog.Debian
    DEPENDS ${PROJECT_BINARY_DIR}/resources/changelog.Debian)
  add_custom_target(cw_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/resources/changelog.Debian.gz)
  install(FILES ${PROJECT_BINARY_DIR}/resources/changelog.Debian.gz DESTINATION ${docs})

  configure_file(${resources}/${CRUMBWARDEN_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/resources/${CRUMBWARDEN_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/resources/${CRUMBWARDEN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
