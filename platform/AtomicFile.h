#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The largest user file read whole: a cached tracker list, whose download is capped the same.
inline constexpr std::size_t kUserFileSizeCap = std::size_t{32} << 20;

// Replaces the file's content at once: the bytes go to a new file beside it (readable by its owner
// only), reach the disk, and then take the file's name, so a reader or a crash sees the old content
// or the new one, never a part. The folder is created when missing. beforeRename, when given, runs
// once the new content is on the disk, right before it takes the name; what it raises leaves the
// old content. Raises std::runtime_error, naming the file, when it cannot be written; the old
// content then stays.
void replaceFileContent(const std::string& path, std::string_view bytes,
                        const std::function<void()>& beforeRename = {});

// The file's whole content; nothing when it does not exist. It is read like a browser's file: only
// a regular file, opened without waiting (a FIFO would hold the caller), and no more than maxBytes.
// Raises std::runtime_error with a sentence, naming the file, when it cannot be read, when it is no
// regular file or larger than maxBytes, and when it, or a folder above it, is a link that leads
// nowhere (a volume not mounted yet is no empty file).
std::optional<std::string> readFileIfPresent(const std::string& path, std::size_t maxBytes = kUserFileSizeCap);

// The file a path reaches once its links are followed, so that a link (to a copy in a folder of
// dotfiles, say) is written through instead of being replaced; the path itself when it is no link.
// Raises std::runtime_error with a sentence when a link leads nowhere.
std::string fileBehindLinks(const std::string& path);

}  // namespace cw
