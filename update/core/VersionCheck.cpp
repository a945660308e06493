#include "update/core/VersionCheck.h"

#include <algorithm>
#include <string_view>

namespace cw {

namespace {

// One to four groups of one to five digits, joined by dots: "1.2.0.0".
bool readsAsVersion(std::string_view text) {
    int groups = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 5) return false;
        } else if (c == '.' && digits > 0 && groups < 3) {
            ++groups;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace

std::optional<std::string> offeredVersion(HttpClient& client, const std::string& siteBaseUrl,
                                          const std::string& appVersion) noexcept {
    try {
        std::string body = client.get(siteBaseUrl + "/downloads/version.php");
        if (body == appVersion) return std::nullopt;
        return body;
    } catch (...) {
        // No connection, a status outside 2xx or a redirect: the site offers nothing we can use.
        return std::nullopt;
    }
}

std::string downloadPageUrl(const std::string& siteBaseUrl) { return siteBaseUrl + "/downloads/"; }

std::string updateNoticeText(const std::string& offeredVersion) {
    constexpr std::string_view kBlanks = " \t\r\n";
    std::string_view version = offeredVersion;
    version.remove_prefix(std::min(version.find_first_not_of(kBlanks), version.size()));
    version.remove_suffix(version.size() - std::min(version.find_last_not_of(kBlanks) + 1, version.size()));
    const std::string what =
        readsAsVersion(version) ? "Crumbwarden " + std::string(version) : "A new version of Crumbwarden";
    return what + " is available. The download page opens in your browser.";
}

}  // namespace cw
