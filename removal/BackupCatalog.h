#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace cw {

// The cookies one backup holds for one browser profile.
struct BackedUpProfile {
    std::string browser;  // "Firefox", "Chromium", ..., "Internet Explorer"
    std::string profile;
    std::int64_t cookies = 0;
    std::int64_t toRestore = 0;  // not yet put back
};

// A backup as the user chooses among them.
struct BackupEntry {
    std::string path;
    std::int64_t createdSeconds = 0;  // Unix time
    std::vector<BackedUpProfile> profiles;
};

// The backups in folder, newest first. A file that is no readable backup is passed over.
std::vector<BackupEntry> listBackups(const std::string& folder);

// Deletes the backups in folder made more than maxAge before now; returns how many went. A file that
// is no readable backup is left alone.
int deleteOldBackups(const std::string& folder, std::chrono::system_clock::time_point now,
                     std::chrono::hours maxAge = std::chrono::hours(24 * 30));

}  // namespace cw
