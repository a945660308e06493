/*
 * Gives tests a SQLite connection of their own and helpers that add single cookies to empty Chrome
 * and Firefox stores by writing SQL text. SqliteFile opens the file in its constructor and closes
 * it in its destructor. Exec and Rows run statements through sqlite3_exec and throw
 * std::runtime_error carrying the failing SQL. The Add functions take an open SqliteFile, so a
 * test creates the store first, then opens it and inserts rows one by one.
 */
#include "BrowserStoreFixture.h"

#include "BrowserStores.h"

#include <sqlite3.h>

#include <stdexcept>

namespace cw::test {

SqliteFile::SqliteFile(const std::string& path) {
    // sqlite3_open hands back a handle even when it fails, so the message is copied before
    // sqlite3_close frees it.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
}

SqliteFile::~SqliteFile() { sqlite3_close(db_); }

void SqliteFile::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

std::vector<std::string> SqliteFile::Rows(const std::string& sql) {
    std::vector<std::string> rows;
    // Called once per result row; returning 0 lets sqlite3_exec go on to the next row. A text
    // value of NULL and a SQL NULL read the same.
    auto collect = [](void* out, int count, char** values, char**) {
        std::string row;
        for (int i = 0; i < count; ++i) {
            if (i) row += '|';
            row += values[i] ? values[i] : "NULL";
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
    return rows;
}

namespace {

std::string Quote(const std::string& text) {
    // %Q adds the outer single quotes and doubles any inside, so it's becomes 'it''s'.
    char* quoted = sqlite3_mprintf("%Q", text.c_str());
    std::string result = quoted;
    sqlite3_free(quoted);
    return result;
}

}  // namespace

// The schemas are BrowserStores' own; these make the empty stores that tests then fill row by row.
void CreateChromeStore(const std::string& path) { CreateChromeStore(path, std::vector<ChromeStoreRow>{}); }

void AddChromeCookie(SqliteFile& store, std::int64_t creationUtc, const std::string& hostKey, const std::string& name,
                     const std::string& path) {
    // The values are positional, twenty in the order of the full Chrome columns, so this fits only
    // a store whose columns have not been dropped. creationUtc also fills last_access_utc and
    // last_update_utc.
    store.Exec("INSERT INTO cookies VALUES(" + std::to_string(creationUtc) + "," + Quote(hostKey) + ",''," +
               Quote(name) + ",'v',x''," + Quote(path) + ",13400000000000000,1,0," + std::to_string(creationUtc) +
               ",1,1,1,0,2,443," + std::to_string(creationUtc) + ",0,0)");
}

void CreateFirefoxStore(const std::string& path) { CreateFirefoxStore(path, std::vector<FirefoxStoreRow>{}); }

void AddFirefoxCookie(SqliteFile& store, std::int64_t id, const std::string& host, const std::string& name,
                      const std::string& path) {
    store.Exec(
        "INSERT INTO moz_cookies (id, name, value, host, path, expiry, lastAccessed, creationTime, isSecure,"
        " isHttpOnly) VALUES(" +
        std::to_string(id) + "," + Quote(name) + ",'v'," + Quote(host) + "," + Quote(path) +
        ",1900000000,1700000000000000,1700000000000000,1,0)");
}

std::string IntegrityCheck(const std::string& path) {
    SqliteFile store(path);
    const auto rows = store.Rows("PRAGMA integrity_check");
    return rows.empty() ? "" : rows.front();
}

}  // namespace cw::test
