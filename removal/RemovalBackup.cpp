/*
 * Builds a SQLite backup of the cookies a removal run will delete, and trims it once the run is
 * over. The constructor creates the file and copies each record. A cookie file's bytes go into
 * files once per path, with a count of its cookies. A store row goes into rows, with its values in
 * cells, and each store is registered once in stores with its column names. The maps tie every
 * backup row and file to its record, so that finish can drop, in one transaction, what belongs to
 * records that removed() never named, and delete the file when nothing is left.
 */
#include "removal/RemovalBackup.h"

#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "inventory/formats/StoreFormats.h"
#include "platform/AtomicFile.h"
#include "platform/FileIdentity.h"

namespace cw {

namespace {

// One statement for all the cells of a row, ?1 its row and ?2 onwards its values: a statement a
// cell made the backup of many cookies cost more than their removal.
const std::string& cellsInsert(int columns) {
    // Built once for each column count and thread. For 2 columns the text is "INSERT INTO
    // cells(row, position, value) VALUES (?1, 0, ?2), (?1, 1, ?3)": ?1 is the row id, and column c
    // takes parameter c + 2.
    static thread_local std::map<int, std::string> statements;
    std::string& sql = statements[columns];
    if (!sql.empty()) return sql;
    sql = "INSERT INTO cells(row, position, value) VALUES ";
    for (int column = 0; column < columns; ++column)
        sql += (column == 0 ? "(?1, " : ", (?1, ") + std::to_string(column) + ", ?" + std::to_string(column + 2) + ")";
    return sql;
}

}  // namespace

RemovalBackup::RemovalBackup(const std::string& folder, std::int64_t createdSeconds, const CookieTable& table,
                             std::span<const RecordId> ids, OpenStores& stores) {
    try {
        // An error while creating the file becomes Failure, so the caller gets the one type that
        // means nothing may be deleted.
        file_.emplace(BackupFile::create(folder, createdSeconds));
    } catch (const std::runtime_error& error) {
        throw Failure(error.what());
    }
    try {
        for (const RecordId id : ids) copyRecord(id, table.record(id), table, stores);
        // All the copies are committed together here. A failure before this point leaves none of
        // them.
        write("COMMIT");
    } catch (...) {
        // Any error, a store's SqliteError included, deletes the half-written file and its journal
        // before it is raised again.
        removeFile();
        throw;
    }
}

void RemovalBackup::write(std::string_view sql, const StatementBinder& bind) {
    try {
        // Only SqliteError is reworded as Failure. Any other exception passes through unchanged.
        file_->db().run(sql, bind);
    } catch (const SqliteError& error) {
        throw Failure(std::string("The backup of the cookies cannot be written: ") + error.what() + ".");
    }
}

RemovalBackup::~RemovalBackup() = default;

void RemovalBackup::removeFile() {
    if (!file_) return;
    const std::string path = file_->path();
    // The database is closed before the unlink. The "-journal" file is SQLite's rollback journal,
    // and it goes with the file.
    file_.reset();
    unlink(path.c_str());
    unlink((path + "-journal").c_str());
}

void RemovalBackup::copyRecord(RecordId id, const CookieRecord& record, const CookieTable& table, OpenStores& stores) {
    // A cookie file is copied whole, once per path. Each later record in the same file only raises
    // its cookies count: three records in one file give one files row with cookies = 3.
    if (const auto* file = std::get_if<IeFileKey>(&record.key)) {
        // Set before the read, so the record is tied to its path even when the file proves absent.
        fileOf_[id] = file->path;
        if (const auto known = fileIds_.find(file->path); known != fileIds_.end()) {
            write("UPDATE files SET cookies = cookies + 1 WHERE id = ?1",
                  [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, known->second); });
            return;
        }
        std::optional<std::string> content;
        try {
            content = readFileIfPresent(file->path);
        } catch (const std::runtime_error& error) {
            // What cannot be copied must not be deleted.
            throw Failure(std::string("The cookie file cannot be backed up: ") + error.what());
        }
        // A file that no longer exists has nothing to keep. No files row is written, so finish
        // finds no copy to drop for this path.
        if (!content) return;
        write("INSERT INTO files(path, content, cookies) VALUES (?1, ?2, 1)", [&](sqlite3_stmt* s) {
            const int result = bindText(s, 1, file->path);
            return result != SQLITE_OK
                       ? result
                       : sqlite3_bind_blob(s, 2, content->data(), static_cast<int>(content->size()), SQLITE_TRANSIENT);
        });
        // Read straight after the insert, so it is the new files row's id; later cookies of the
        // same file reuse it.
        fileIds_[file->path] = file_->db().lastInsertRowid();
        return;
    }
    CookieStore& store = stores.of(record);
    // A store removal only reads keeps all its rows: there is nothing of it to copy.
    if (store.shared()) return;
    // storeOf cannot be null here, because stores.of would already have raised.
    const std::int64_t storeRow = storeId(*table.storeOf(record), store);
    // A record may match more than one store row, so every row copyCookie hands over is added
    // under the record's id.
    auto& rows = rowsOf_[id];
    const auto copy = [&](sqlite3_stmt* row) {
        write("INSERT INTO rows(store) VALUES (?1)",
              [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, storeRow); });
        // The id of the new rows entry, which each of its cells points back to.
        const std::int64_t rowId = file_->db().lastInsertRowid();
        rows.push_back(rowId);
        const int columns = sqlite3_column_count(row);
        write(cellsInsert(columns), [&](sqlite3_stmt* s) {
            int result = sqlite3_bind_int64(s, 1, rowId);
            // The values as the store holds them: their types and their bytes.
            for (int column = 0; column < columns && result == SQLITE_OK; ++column)
                result = sqlite3_bind_value(s, column + 2, sqlite3_column_value(row, column));
            return result;
        });
    };
    store.copyCookie(record.key, copy);
}

std::int64_t RemovalBackup::storeId(const StoreLocation& location, CookieStore& store) {
    if (const auto known = storeIds_.find(location.path); known != storeIds_.end()) return known->second;
    const auto columns = store.columns(databaseFormatOf(location.format).cookieTable());
    const auto version = store.userVersion();
    // When the identity is unknown, parameters 5 and 6 stay unbound, and SQLite stores NULL for
    // device and inode.
    const auto identity = regularFileIdentity(location.path);
    write(
        "INSERT INTO stores(format, browser, profile, path, device, inode, user_version) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        [&](sqlite3_stmt* s) {
            int result = bindText(s, 1, storeFormatName(location.format));
            if (result == SQLITE_OK) result = bindText(s, 2, location.browser);
            if (result == SQLITE_OK) result = bindText(s, 3, location.profile);
            if (result == SQLITE_OK) result = bindText(s, 4, location.path);
            if (result == SQLITE_OK && identity)
                result = sqlite3_bind_int64(s, 5, static_cast<std::int64_t>(identity->device));
            if (result == SQLITE_OK && identity)
                result = sqlite3_bind_int64(s, 6, static_cast<std::int64_t>(identity->inode));
            return result != SQLITE_OK ? result : sqlite3_bind_int64(s, 7, version);
        });
    const std::int64_t id = file_->db().lastInsertRowid();
    // Each column name is stored with its position, so a restore can match cells to columns and
    // compare them with the store's present form.
    for (std::size_t position = 0; position < columns.size(); ++position) {
        write("INSERT INTO store_columns(store, position, name) VALUES (?1, ?2, ?3)", [&](sqlite3_stmt* s) {
            int result = sqlite3_bind_int64(s, 1, id);
            if (result == SQLITE_OK) result = sqlite3_bind_int64(s, 2, static_cast<std::int64_t>(position));
            return result != SQLITE_OK ? result : bindText(s, 3, columns[position]);
        });
    }
    storeIds_[location.path] = id;
    return id;
}

std::optional<std::string> RemovalBackup::finish() {
    if (!file_) return std::nullopt;
    // Rows copied for records that removed() never named: their cookies are still in the store.
    std::vector<std::int64_t> staleRows;
    for (const auto& [id, rows] : rowsOf_)
        if (!removed_.contains(id)) staleRows.insert(staleRows.end(), rows.begin(), rows.end());
    // A file stays copied when any of its cookies went with it.
    std::set<std::string> removedFiles;
    for (const auto& [id, path] : fileOf_)
        if (removed_.contains(id)) removedFiles.insert(path);
    std::vector<std::int64_t> staleFiles;
    // A file is dropped only when none of its records was removed. With records A and B in one
    // file, removing B alone keeps the whole file.
    for (const auto& [path, id] : fileIds_)
        if (!removedFiles.contains(path)) staleFiles.push_back(id);

    auto& db = file_->db();
    try {
        // All the drops are in one transaction, and each row's cells are deleted before the row
        // itself.
        db.run("BEGIN");
        for (const auto row : staleRows) {
            const auto bind = [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, row); };
            db.run("DELETE FROM cells WHERE row = ?1", bind);
            db.run("DELETE FROM rows WHERE id = ?1", bind);
        }
        for (const auto fileId : staleFiles)
            db.run("DELETE FROM files WHERE id = ?1",
                   [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, fileId); });
        db.run("COMMIT");
        bool empty = true;
        // Counts what is left after the commit; an empty backup is deleted instead of returned.
        db.run("SELECT EXISTS (SELECT 1 FROM rows) OR EXISTS (SELECT 1 FROM files)", {},
               [&](sqlite3_stmt* s) { empty = sqlite3_column_int(s, 0) == 0; });
        if (!empty) return file_->path();
    } catch (const SqliteError&) {
        // The copies stay; a restore finds those cookies in their stores already.
        return file_->path();
    }
    // Reached only when both rows and files are empty.
    removeFile();
    return std::nullopt;
}

}  // namespace cw
