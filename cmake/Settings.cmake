# Build-time settings of the program, compiled into one Settings value.
# The product site's default points at the reference service that scripts/run.sh starts on loopback.
set(CRUMBWARDEN_SITE_BASE_URL "http://127.0.0.1:18080" CACHE STRING "Base address of the product web site, no trailing slash")
# Empty: the tracker lists the program ships judge the cookies, with no network.
set(CRUMBWARDEN_ANALYSIS_SERVICE_URL "" CACHE STRING "Address of the reputation service; empty for the tracker lists")
# Where the tracker lists are refreshed from, weekly; empty turns the refresh off.
set(CRUMBWARDEN_EASYPRIVACY_URL "https://easylist.to/easylist/easyprivacy.txt" CACHE STRING "Address of EasyPrivacy (https), or empty")
set(CRUMBWARDEN_EASYLIST_URL "https://easylist.to/easylist/easylist.txt" CACHE STRING "Address of EasyList (https), or empty")
set(CRUMBWARDEN_SIGNATURE_PREFIX "CRUMBW" CACHE STRING "Signature prefix word (six capital letters)")
set(CRUMBWARDEN_SIGNATURE_SUFFIX "WARDEN" CACHE STRING "Signature suffix word (six capital letters)")
set(CRUMBWARDEN_EXTRA_CA_FILE "" CACHE FILEPATH "CA bundle trusted besides the system store")
set(CRUMBWARDEN_UPDATE_PUBLISHER "CN=Crumbwarden Update Signing" CACHE STRING "Subject that update installers must be signed by")

foreach(word CRUMBWARDEN_SIGNATURE_PREFIX CRUMBWARDEN_SIGNATURE_SUFFIX)
  if(NOT "${${word}}" MATCHES "^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]$")
    message(FATAL_ERROR "${word} must be exactly six capital letters A-Z, got '${${word}}'")
  endif()
endforeach()

set(CRUMBWARDEN_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CRUMBWARDEN_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CRUMBWARDEN_VERSION_PATCH ${PROJECT_VERSION_PATCH})
set(CRUMBWARDEN_VERSION_TWEAK ${PROJECT_VERSION_TWEAK})
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
