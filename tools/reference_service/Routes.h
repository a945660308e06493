#pragma once

#include <httplib.h>

#include "ServiceState.h"

namespace cw::service {

// The reputation service (POST /cookies/) and the product site (/downloads/version.php,
// /downloads/Crumbwarden.exe, /help/, /support/), each passing through the fault switches.
void addServiceRoutes(httplib::Server& server, ServiceState& state);

// The test controls under /control/, answered only to loopback callers:
//   POST /control/fault?<switch>     add a fault switch (see Faults.h); 400 with the reason if bad
//   POST /control/reset              clear switches, counts, the recorded request, the in-flight figure
//   GET  /control/last-request       the last request as received (see ServiceState::lastRequest); 404 if none
//   GET  /control/count?path=P       how many requests reached path P ("*" for all) since start or reset
//   GET  /control/max-in-flight      the most requests in hand at one time since start or reset
//   POST /control/version            the body becomes the version page, byte for byte
//   POST /control/installer          the body is the path of the file served as the installer
void addControlRoutes(httplib::Server& server, ServiceState& state);

}  // namespace cw::service
