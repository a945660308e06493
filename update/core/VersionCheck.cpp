#include "update/core/VersionCheck.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace cw {
namespace {

using Version = std::array<std::uint16_t, 4>;

// Four numbers joined by dots, each of decimal digits only; nothing else.
std::optional<Version> parseVersion(std::string_view text) {
    Version version{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < version.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != '.') return std::nullopt;
            ++at;
        }
        // Takes digits only (no sign, no blank) and fails above 65535.
        const auto [stop, error] = std::from_chars(at, end, version[i]);
        if (error != std::errc()) return std::nullopt;
        at = stop;
    }
    if (at != end) return std::nullopt;
    return version;
}

}  // namespace

std::optional<std::string> offeredVersion(HttpClient& client, const std::string& siteBaseUrl,
                                          const std::string& appVersion, long timeoutMs,
                                          const HttpCancelCheck& cancelled) noexcept {
    try {
        // The streamed request is the one that takes a cancel check, so closing the window ends it.
        std::ostringstream page;
        client.get(siteBaseUrl + "/downloads/version.php", page, {}, cancelled,
                   TransferLimits{kVersionPageSizeCap, timeoutMs});
        const std::string body = page.str();
        const std::string_view text = trimmed(body);
        const std::optional<Version> offered = parseVersion(text);
        // A page that is no version is no offer: updating on it would start a download on every start.
        if (!offered || offered == parseVersion(appVersion)) return std::nullopt;
        return std::string(text);
    } catch (...) {
        // No connection, a status outside 2xx, a redirect, an oversized or overlong answer, a cancel.
        return std::nullopt;
    }
}

std::string downloadPageUrl(const std::string& siteBaseUrl) { return siteBaseUrl + "/downloads/"; }

std::string updateNoticeText(const std::string& offeredVersion) {
    return "Crumbwarden " + offeredVersion + " is available. The download page opens in your browser.";
}

}  // namespace cw
