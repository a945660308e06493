#include "update/core/AppVersion.h"

#include <cstdio>

namespace cw {

std::string FormatAppVersion(const std::optional<FileVersion>& version) {
    if (!version) return {};
    const unsigned parts[4] = {version->FileVersionMS >> 16, version->FileVersionMS & 0xFFFFu,
                               version->FileVersionLS >> 16, version->FileVersionLS & 0xFFFFu};
    char text[24];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

std::string GetAppVersion() { return FormatAppVersion(ReadOwnFileVersion()); }

}  // namespace cw
