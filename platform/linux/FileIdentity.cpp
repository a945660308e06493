/*
 * Gives the device, inode and link count of a regular file after following links, with nothing for
 * a failed stat or any other kind of file, and the canonical form of a path, with empty text when
 * it cannot be resolved.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace cw {

std::optional<FileIdentity> regularFileIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                        static_cast<std::uint64_t>(status.st_nlink)};
}

std::string canonicalPath(const std::string& path) {
    std::error_code failed;
    auto canonical = std::filesystem::canonical(path, failed);
    return failed ? std::string() : canonical.string();
}

}  // namespace cw
