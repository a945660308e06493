# What `cmake --install` puts where: the window's program and the command line in bin/, and under
# share/ the desktop entry, hicolor icons and AppStream metadata, where desktops and software
# centres look for them, both programs' manual pages, the command line's bash completion, and the
# tracker lists both judge cookies by.
include(GNUInstallDirs)

# Manual pages are installed compressed, as Debian's policy asks; -n keeps the build reproducible.
function(cw_install_man_page page)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${compressed}
    DEPENDS ${source} VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(TARGET crumbwarden-cli)
  install(TARGETS crumbwarden-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  cw_install_man_page(crumbwarden-cli.1)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/bash-completion/crumbwarden-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  # A user's weekly clean by systemd, for the user to copy into place.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/systemd/crumbwarden-cli.service ${PROJECT_SOURCE_DIR}/docs/systemd/crumbwarden-cli.timer
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/crumbwarden/examples)
endif()

# Both programs judge cookies by them.
install(FILES ${CW_TRACKER_LIST_SOURCES} DESTINATION ${CMAKE_INSTALL_DATADIR}/crumbwarden/lists)

set(CRUMBWARDEN_APP_ID "io.github.crumbwarden.Crumbwarden")
set(CRUMBWARDEN_HOMEPAGE_URL "https://crumbwarden.github.io" CACHE STRING
  "Project home page, named in the AppStream metadata and the package; screenshots/ under it holds docs/screenshots/")
# The day of the release that project(VERSION) names; change both together.
set(CRUMBWARDEN_RELEASE_DATE "2026-12-17")

if(TARGET crumbwarden)
  install(TARGETS crumbwarden RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  cw_install_man_page(crumbwarden.1)

  set(resources ${PROJECT_SOURCE_DIR}/resources)
  install(FILES ${resources}/${CRUMBWARDEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # Icons are named after the application id, which the desktop entry's Icon key gives.
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size 48 128 256)
    install(FILES ${resources}/icons/crumbwarden-${size}.png DESTINATION ${icons}/${size}x${size}/apps
      RENAME ${CRUMBWARDEN_APP_ID}.png)
  endforeach()
  install(FILES ${resources}/icons/crumbwarden.svg DESTINATION ${icons}/scalable/apps RENAME ${CRUMBWARDEN_APP_ID}.svg)

  # What Debian asks of every package: the machine-readable copyright, naming each shipped list with
  # its source and licence, and the changelog, compressed without a time stamp. The package's version
  # has no Debian revision (a native package), so its changelog is changelog.gz, not changelog.Debian.gz.
  set(CRUMBWARDEN_PACKAGE_MAINTAINER "Crumbwarden developers <crumbwarden@users.noreply.github.com>" CACHE STRING
    "Maintainer named in the Debian package, as Name <address>")
  set(docs ${CMAKE_INSTALL_DATADIR}/doc/crumbwarden)
  install(FILES ${resources}/debian/copyright DESTINATION ${docs})
  configure_file(${resources}/debian/changelog.in ${PROJECT_BINARY_DIR}/resources/changelog @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/resources/changelog.gz
    COMMAND gzip -9 -n -f -k ${PROJECT_BINARY_DIR}/resources/changelog
    DEPENDS ${PROJECT_BINARY_DIR}/resources/changelog)
  add_custom_target(cw_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/resources/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/resources/changelog.gz DESTINATION ${docs})
  # The tracker lists are data the program reads; lintian takes their .txt names for documentation.
  install(FILES ${resources}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME crumbwarden)

  configure_file(${resources}/${CRUMBWARDEN_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/resources/${CRUMBWARDEN_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/resources/${CRUMBWARDEN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
