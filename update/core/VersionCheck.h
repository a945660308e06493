#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/HttpClient.h"

namespace cw {

// A version page is a few bytes; anything much longer is not one, and is not read.
inline constexpr std::int64_t kVersionPageSizeCap = 4096;
// The check runs at start-up, so it is given a few seconds in all, however the site behaves.
inline constexpr long kVersionCheckTimeoutMs = 5000;

// The version the product web site's version page offers, when it names a well-formed version
// (four dot-separated integers of 0 to 65535, surrounding whitespace ignored) other than
// appVersion; the page's text without the whitespace. Anything else on the page (a captive
// portal's HTML, junk, a page over the size cap) and any failure of the request, the time limit
// included, count as "no update" (nullopt), and so does a request ended by the cancel check.
// Never throws.
std::optional<std::string> offeredVersion(HttpClient& client, const std::string& siteBaseUrl,
                                          const std::string& appVersion, long timeoutMs = kVersionCheckTimeoutMs,
                                          const HttpCancelCheck& cancelled = {}) noexcept;

// The page where the user downloads a new version with their browser.
std::string downloadPageUrl(const std::string& siteBaseUrl);

// What the user is told when the site offers another version and the download page opens.
std::string updateNoticeText(const std::string& offeredVersion);

}  // namespace cw
