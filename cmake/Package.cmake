# The Debian package that CPack builds (scripts/build-deb.sh): what `cmake --install` puts under
# /usr, depending on the libraries that dpkg-shlibdeps finds the program linked against.
if(NOT TARGET crumbwarden)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crumbwarden)
set(CPACK_PACKAGE_VENDOR "Crumbwarden developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find and delete the tracking cookies of your browsers")
# Debian wants the long description in lines that fit 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Crumbwarden finds the cookies that your browsers keep in their Chrome and\n\
Firefox cookie stores, judges by the tracker lists it ships (or a reputation\n\
service) which of their domains are trackers, shows them in a list and\n\
deletes the tracking cookies from the browsers' own stores. crumbwarden-cli\n\
lists the stores and cookies for scripts and terminals.")
# The whole four-part version, as the program and its AppStream metadata name it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CRUMBWARDEN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CRUMBWARDEN_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: Qt's platform plugins draw the window at all
# (Qt's own packages only recommend them), and the system's CA store lets TLS verification pass.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, ca-certificates")
# Qt's Wayland platform plugin, so a Wayland session runs the window natively rather than through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
