#pragma once

#include <optional>
#include <string>

#include "platform/FileVersion.h"

namespace cw {

// "%d.%d.%d.%d" of the four unsigned 16-bit parts, high word first; empty text without a record.
std::string formatAppVersion(const std::optional<FileVersion>& version);

// The running program's version as text, read once at start-up.
std::string appVersion();

}  // namespace cw
