#pragma once

#include <string>

#include "platform/HttpClient.h"

namespace cw {

// A version page is a few bytes; anything much longer is not one, and is not read.
inline constexpr std::int64_t kVersionPageSizeCap = 4096;
// The check runs at start-up, so it is given a few seconds in all, however the site behaves.
inline constexpr long kVersionCheckTimeoutMs = 5000;

// True when the product web site's version page names a well-formed version (four dot-separated
// integers of 0 to 65535, surrounding whitespace ignored) other than appVersion. Anything else on the
// page (a captive portal's HTML, junk, a page over the size cap) and any failure of the request, the
// time limit included, count as "no update". Never throws.
bool isUpdateAvailable(HttpClient& client, const std::string& siteBaseUrl, const std::string& appVersion,
                       long timeoutMs = kVersionCheckTimeoutMs) noexcept;

}  // namespace cw
