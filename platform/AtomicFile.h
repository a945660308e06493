#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw {

// Replaces the file's content at once: the bytes go to a new file beside it (readable by its owner
// only), reach the disk, and then take the file's name, so a reader or a crash sees the old content
// or the new one, never a part. The folder is created when missing. Raises std::runtime_error,
// naming the file, when it cannot be written; the old content then stays.
void replaceFileContent(const std::string& path, std::string_view bytes);

// The file's whole content; nothing when it does not exist. Raises std::runtime_error, naming the
// file, when it exists but cannot be read.
std::optional<std::string> readFileIfPresent(const std::string& path);

}  // namespace cw
