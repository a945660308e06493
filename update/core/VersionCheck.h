#pragma once

#include <optional>
#include <string>

#include "platform/HttpClient.h"

namespace cw {

// The product web site's version page when it names a version other than appVersion: the whole
// body against the whole text, case-sensitive, nothing trimmed or parsed. Any failure of the
// request counts as "no update" (nullopt); never throws.
std::optional<std::string> offeredVersion(HttpClient& client, const std::string& siteBaseUrl,
                                          const std::string& appVersion) noexcept;

// The page where the user downloads a new version with their browser.
std::string downloadPageUrl(const std::string& siteBaseUrl);

// What the user is told when the site offers another version and the download page opens. The
// page's text is the site's and may be anything, so it is named only when it reads as a version.
std::string updateNoticeText(const std::string& offeredVersion);

}  // namespace cw
