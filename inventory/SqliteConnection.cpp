/*
 * Opens SQLite connections and reports failure separately, since SQLite can return a handle even
 * when the open fails, and that handle must still be closed.
 */
#include "inventory/SqliteConnection.h"

namespace cw {

SqliteOpenResult openSqliteDatabase(const std::string& utf8Path) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open(utf8Path.c_str(), &raw);
    SqliteOpenResult result;
    result.connection.reset(raw);
    result.failed = code != SQLITE_OK;
    return result;
}

SqliteOpenResult openSqliteReadOnly(const std::string& utf8Path) {
    sqlite3* raw = nullptr;
    // With NOMUTEX there is no connection-level locking, so only one thread may use the
    // connection.
    const int code = sqlite3_open_v2(utf8Path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteOpenResult result;
    result.connection.reset(raw);
    result.failed = code != SQLITE_OK;
    return result;
}

}  // namespace cw
