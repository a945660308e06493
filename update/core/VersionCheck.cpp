#include "update/core/VersionCheck.h"

namespace cw {

bool isUpdateAvailable(HttpClient& client, const std::string& siteBaseUrl, const std::string& appVersion) noexcept {
    try {
        return client.get(siteBaseUrl + "/downloads/version.php") != appVersion;
    } catch (...) {
        // No connection, a status outside 2xx or a redirect: the site offers nothing we can use.
        return false;
    }
}

}  // namespace cw
