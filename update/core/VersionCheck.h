#pragma once

#include <string>

#include "platform/HttpClient.h"

namespace cw {

// True when the product web site's version page names a version other than appVersion:
// the whole body against the whole text, case-sensitive, nothing trimmed or parsed.
// Any failure of the request counts as "no update"; never throws.
bool isUpdateAvailable(HttpClient& client, const std::string& siteBaseUrl, const std::string& appVersion) noexcept;

}  // namespace cw
