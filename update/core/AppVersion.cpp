#include "update/core/AppVersion.h"

#include "BuildSettings.h"

namespace cw {

std::string appVersion() {
    return std::to_string(CRUMBWARDEN_VERSION_MAJOR) + "." + std::to_string(CRUMBWARDEN_VERSION_MINOR) + "." +
           std::to_string(CRUMBWARDEN_VERSION_PATCH) + "." + std::to_string(CRUMBWARDEN_VERSION_TWEAK);
}

}  // namespace cw
