#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory/CookieTable.h"
#include "removal/BackupFile.h"
#include "removal/OpenStores.h"

namespace cw {

// The backup of one removal run. Before anything is deleted, every cookie the run will remove is
// copied whole into a new backup file and the copies are committed together; so at any moment of
// the run each cookie is in its store, in the backup, or in both. At the end the copies of the
// cookies that stayed in their stores are dropped, and a backup left holding none is removed.
class RemovalBackup {
public:
    // Raised when the backup cannot be made: nothing may be deleted then.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Copies the records' cookies (their store rows, every column, or their cookie files' bytes)
    // into a new backup in folder and commits it. A store that cannot be read raises its own error
    // (SqliteError); a backup that cannot be written, or a cookie file that cannot be read, raises
    // Failure with a sentence. Either way no backup file is left.
    RemovalBackup(const std::string& folder, std::int64_t createdSeconds, const CookieTable& table,
                  std::span<const RecordId> ids, OpenStores& stores);
    ~RemovalBackup();
    RemovalBackup(const RemovalBackup&) = delete;
    RemovalBackup& operator=(const RemovalBackup&) = delete;

    // The record's cookie has left its store.
    void removed(RecordId id) { removed_.insert(id); }
    // Drops the copies of the cookies that were not removed. Returns the backup's path while it
    // holds a cookie; otherwise removes the file and returns nothing. A failure here loses no
    // cookie: the copies stay, and a restore finds those cookies still in their stores.
    std::optional<std::string> finish();

private:
    void copyRecord(RecordId id, const CookieRecord& record, const CookieTable& table, OpenStores& stores);
    std::int64_t storeId(const StoreLocation& location, CookieStore& store);
    void removeFile();
    // Runs a statement on the backup; a failure raises Failure.
    void write(std::string_view sql, const StatementBinder& bind = {});

    std::optional<BackupFile> file_;
    std::map<std::string, std::int64_t> storeIds_;  // by store path
    std::map<RecordId, std::vector<std::int64_t>> rowsOf_;
    std::map<std::string, std::int64_t> fileIds_;  // by cookie file path
    std::map<RecordId, std::string> fileOf_;
    std::set<RecordId> removed_;
};

}  // namespace cw
