#include "platform/windows/FileVersion.h"

#include <cstdio>

namespace cw {

std::string formatFileVersion(const std::optional<FileVersion>& version) {
    if (!version) return {};
    const unsigned parts[4] = {version->fileVersionMs >> 16, version->fileVersionMs & 0xFFFFu,
                               version->fileVersionLs >> 16, version->fileVersionLs & 0xFFFFu};
    // Four numbers of up to five digits, three dots and the terminator need 24 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

}  // namespace cw
