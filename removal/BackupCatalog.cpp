#include "removal/BackupCatalog.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/Paths.h"
#include "removal/BackupFile.h"

namespace cw {
namespace {

bool isBackupPath(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return !error && std::filesystem::is_regular_file(status) && isBackupFileName(path.filename().string());
}

std::vector<std::string> backupPaths(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isBackupPath(it->path())) paths.push_back(it->path().string());
    }
    return paths;
}

std::optional<BackupEntry> readEntry(const std::string& path) {
    try {
        // A run killed while it wrote the backup (a restore marking rows) leaves a journal that only a
        // connection that may write rolls back; a run still writing holds it, and the open fails.
        std::error_code error;
        auto backup = BackupFile::open(path, std::filesystem::exists(path + "-journal", error));
        BackupEntry entry{
            backupIdOf(std::filesystem::path(path).filename().string()), path, backup.createdSeconds(), {}};
        backup.db().run(
            "SELECT s.browser, s.profile, count(*), sum(r.restored = 0) FROM rows r JOIN stores s ON s.id = r.store "
            "GROUP BY s.id ORDER BY s.id",
            {}, [&](sqlite3_stmt* s) {
                entry.profiles.push_back(
                    {columnText(s, 0), columnText(s, 1), sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3)});
            });
        backup.db().run("SELECT sum(cookies), sum(cookies * (restored = 0)) FROM files HAVING count(*) > 0", {},
                        [&](sqlite3_stmt* s) {
                            entry.profiles.push_back(
                                {"Internet Explorer", "", sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
                        });
        return entry;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<BackupEntry> listBackups(const std::string& folder, const StopAsked& stopAsked) {
    std::vector<BackupEntry> entries;
    for (const auto& path : backupPaths(folder)) {
        if (stopAsked && stopAsked()) break;
        if (auto entry = readEntry(path)) entries.push_back(std::move(*entry));
    }
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        return a.createdSeconds != b.createdSeconds ? a.createdSeconds > b.createdSeconds : a.path > b.path;
    });
    return entries;
}

bool isBackupId(std::string_view id) { return isBackupFileName(backupFileNameOf(id)); }

std::optional<BackupEntry> findBackup(const std::string& folder, std::string_view id) {
    if (!isBackupId(id)) return std::nullopt;
    const auto path = joinPath(folder, backupFileNameOf(id));
    return isBackupPath(path) ? readEntry(path) : std::nullopt;
}

int deleteOldBackups(const std::string& folder, std::chrono::system_clock::time_point now, std::chrono::hours maxAge,
                     const StopAsked& stopAsked) {
    const auto oldest = std::chrono::duration_cast<std::chrono::seconds>((now - maxAge).time_since_epoch()).count();
    int deleted = 0;
    for (const auto& path : backupPaths(folder)) {
        if (stopAsked && stopAsked()) break;
        std::optional<std::int64_t> created;
        const auto createdByName = [&] {
            return createdSecondsOfName(std::filesystem::path(path).filename().string());
        };
        try {
            auto backup = BackupFile::open(path, false);
            try {
                created = backup.createdSeconds();
            } catch (const SqliteError&) {
                // Ours but holding nothing: a run killed before its first commit, whose journal a
                // listing has rolled back since.
                created = createdByName();
            }
        } catch (const std::runtime_error&) {
            // A run killed before its backup's first commit leaves a file that is no backup yet
            // beside its journal, and had removed nothing; its name tells its age. Any other file
            // that is no backup is not ours to judge.
            std::error_code error;
            if (!std::filesystem::exists(path + "-journal", error)) continue;
            created = createdByName();
        }
        if (!created) continue;
        std::error_code error;
        if (*created < oldest && std::filesystem::remove(path, error)) {
            std::filesystem::remove(path + "-journal", error);
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace cw
