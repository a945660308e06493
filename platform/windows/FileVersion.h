#pragma once

#include <cstdint>
#include <optional>

namespace cw {

// The fixed part of a program's version record: the file version as two 32-bit halves,
// each holding two 16-bit numbers, the more significant one in the high word.
struct FileVersion {
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
};

// The running program's own version record, or nothing when it has none that can be read.
std::optional<FileVersion> readOwnFileVersion();

}  // namespace cw
