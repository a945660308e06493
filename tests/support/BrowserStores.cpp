#include "BrowserStores.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace cw::test {
namespace {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* kFirefoxSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA user_version=17;"
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', name TEXT, "
    "value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime INTEGER, "
    "isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER DEFAULT 0, "
    "rawSameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, isPartitionedAttributeSet INTEGER DEFAULT 0, "
    "CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes));";

constexpr const char* kChromeSchema =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
    "INSERT INTO meta VALUES ('mmap_status', '-1'), ('version', '24'), ('last_compatible_version', '24');"
    "CREATE TABLE cookies(creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, top_frame_site_key TEXT NOT NULL, "
    "name TEXT NOT NULL, value TEXT NOT NULL, encrypted_value BLOB NOT NULL, path TEXT NOT NULL, "
    "expires_utc INTEGER NOT NULL, is_secure INTEGER NOT NULL, is_httponly INTEGER NOT NULL, "
    "last_access_utc INTEGER NOT NULL, has_expires INTEGER NOT NULL, is_persistent INTEGER NOT NULL, "
    "priority INTEGER NOT NULL, samesite INTEGER NOT NULL, source_scheme INTEGER NOT NULL, "
    "source_port INTEGER NOT NULL, last_update_utc INTEGER NOT NULL, source_type INTEGER NOT NULL, "
    "has_cross_site_ancestor INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX cookies_unique_index ON cookies(host_key, top_frame_site_key, has_cross_site_ancestor, "
    "name, path, source_scheme, source_port);";

Connection Open(const std::string& path) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open(path.c_str(), &raw);
    Connection db(raw);
    if (code != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    return db;
}

void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("SQL failed: " + text + " in: " + sql);
    }
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    return Statement(raw);
}

void BindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
    if (text) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void Step(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(db));
    sqlite3_reset(statement);
}

}  // namespace

void CreateFirefoxStore(const std::string& path, const std::vector<FirefoxStoreRow>& rows) {
    auto db = Open(path);
    Exec(db.get(), kFirefoxSchema);
    Exec(db.get(), "BEGIN");
    auto insert = Prepare(db.get(),
                          "INSERT INTO moz_cookies (id, originAttributes, name, value, host, path, expiry, "
                          "lastAccessed, creationTime, isSecure, isHttpOnly, sameSite, rawSameSite, schemeMap) "
                          "VALUES (?1, '', ?2, 'v', ?3, ?4, 1900000000, 1700000000000000, 1700000000000000, 0, 0, 0, "
                          "0, 2)");
    for (const auto& row : rows) {
        sqlite3_bind_int64(insert.get(), 1, row.Id);
        BindText(insert.get(), 2, row.Name);
        BindText(insert.get(), 3, row.Host);
        BindText(insert.get(), 4, row.Path);
        Step(db.get(), insert.get());
    }
    Exec(db.get(), "COMMIT");
}

void CreateChromeStore(const std::string& path, const std::vector<ChromeStoreRow>& rows) {
    auto db = Open(path);
    Exec(db.get(), kChromeSchema);
    Exec(db.get(), "BEGIN");
    auto insert = Prepare(db.get(),
                          "INSERT INTO cookies VALUES (?1, ?2, ?3, ?4, '', x'763130', ?5, 13400000000000000, 1, 0, "
                          "13380000000000000, 1, 1, 1, 0, 2, 443, 13380000000000000, 0, 0)");
    for (const auto& row : rows) {
        sqlite3_bind_int64(insert.get(), 1, row.CreationUtc);
        BindText(insert.get(), 2, row.HostKey);
        BindText(insert.get(), 3, row.TopFrameSiteKey);
        BindText(insert.get(), 4, row.Name);
        BindText(insert.get(), 5, row.Path);
        Step(db.get(), insert.get());
    }
    Exec(db.get(), "COMMIT");
}

void ExecuteSql(const std::string& path, const std::string& sql) {
    auto db = Open(path);
    Exec(db.get(), sql);
}

}  // namespace cw::test
