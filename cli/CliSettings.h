#pragma once

#include "platform/Settings.h"

namespace cw::cli {

// The build's settings, with the addresses the environment gives in their place, so that an
// administrator can point the command line at a service of their own: CRUMBWARDEN_ANALYSIS_SERVICE_URL,
// CRUMBWARDEN_EASYPRIVACY_URL, CRUMBWARDEN_EASYLIST_URL and CRUMBWARDEN_EXTRA_CA_FILE. A variable
// that is set replaces the build's value even when empty (an empty service address: the tracker
// lists judge).
Settings commandLineSettings();

}  // namespace cw::cli
