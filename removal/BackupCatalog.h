#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    std::string id;  // its file name without "removal-" and ".sqlite": "20260102-103000"
    std::string path;
    std::int64_t createdSeconds = 0;  // Unix time
    std::vector<BackedUpProfile> profiles;
};

// Asked between two backup files whether to stop.
using StopAsked = std::function<bool()>;

// The backups in folder, newest first. A file that is no readable backup is passed over. When asked
// to stop, the list holds the backups read so far.
std::vector<BackupEntry> listBackups(const std::string& folder, const StopAsked& stopAsked = {});

// Whether the text has the form of a backup's id, so that it names a file in the folder and no other.
bool isBackupId(std::string_view id);

// The backup of that id in folder; nothing when there is no readable backup of that id.
std::optional<BackupEntry> findBackup(const std::string& folder, std::string_view id);

// How long a removal's backup is kept.
constexpr std::chrono::hours kBackupMaxAge{24 * 30};

// Deletes the backups in folder made more than maxAge before now; returns how many went. A file that
// is no readable backup is left alone, but for one a killed run left unfinished beside its journal,
// which goes by the age its name tells; every file stays after a stop was asked for.
int deleteOldBackups(const std::string& folder, std::chrono::system_clock::time_point now,
                     std::chrono::hours maxAge = kBackupMaxAge, const StopAsked& stopAsked = {});

}  // namespace cw
