#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cw {

// The fixed part of a Windows program's version record: the file version as two 32-bit halves,
// each holding two 16-bit numbers, the more significant one in the high word.
struct FileVersion {
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
};

// "%d.%d.%d.%d" of the four unsigned 16-bit parts, high word first; empty text without a record.
std::string formatFileVersion(const std::optional<FileVersion>& version);

}  // namespace cw
