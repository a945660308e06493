#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "removal/SqliteSession.h"

namespace cw {

// Where removal backups are kept: "crumbwarden/backups" in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share).
std::string defaultBackupFolder();

// Whether a file name is one a backup is given ("removal-<date>-<time>[-n].sqlite").
bool isBackupFileName(std::string_view name);

// A backup's id is its file name without "removal-" and ".sqlite": "20260102-103000".
std::string backupIdOf(std::string_view fileName);
// The time (Unix) a backup's file name says it was made at; nothing when it says none.
std::optional<std::int64_t> createdSecondsOfName(std::string_view fileName);
std::string backupFileNameOf(std::string_view id);

// One removal run's backup: a SQLite file holding every removed cookie whole. A row keeps every
// column of its store's table as it was (its type and bytes, blobs included), beside its store's
// path, file identity, format, browser, profile, user_version and column names; a cookie file keeps
// its bytes. Each row and file says whether it has been put back.
class BackupFile {
public:
    // Creates a new, empty backup in folder, which is made private first (0700), the file created
    // exclusively and readable by its owner only. createdSeconds (Unix time) names it and is kept
    // in it. Raises std::runtime_error with a sentence when it cannot be created.
    static BackupFile create(const std::string& folder, std::int64_t createdSeconds);
    // Opens a backup for reading and marking; raises std::runtime_error when the file is no backup.
    static BackupFile open(const std::string& path, bool writable);

    SqliteSession& db() { return *db_; }
    const std::string& path() const { return path_; }
    std::int64_t createdSeconds();

private:
    BackupFile(std::string path, int flags);

    std::string path_;
    std::unique_ptr<SqliteSession> db_;
};

}  // namespace cw
