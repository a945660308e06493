#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cw {

// Which file a path reaches: one file reached by several paths (links, bind mounts) has one
// identity. Links counts the file's names; a file with more than one has a -wal or -journal
// beside each of them, so SQLite must never write it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t links = 0;

    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// The identity of the regular file the path reaches (symlinks followed); nothing when there is
// none, or the path names a folder, a FIFO, a device or a socket.
std::optional<FileIdentity> regularFileIdentity(const std::string& path);

// The path made absolute and canonical (no symlink, "." or ".." left); empty when it reaches nothing.
std::string canonicalPath(const std::string& path);

}  // namespace cw
