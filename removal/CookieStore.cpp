#include "removal/CookieStore.h"

#include <sqlite3.h>

namespace cw {

namespace {

std::string errorText(int code, const std::string& message) {
    return "SQLite Error " + std::to_string(code) + " - " + message;
}

}  // namespace

CookieStore::CookieStore(const std::string& utf8Path) {
    sqlite3* db = nullptr;
    // Read and write, but never create: a missing store must not appear as an empty file in the
    // browser's profile. The open error surfaces at the first deletion.
    openResult_ = sqlite3_open_v2(utf8Path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(db);
}

CookieStore::~CookieStore() = default;

void CookieStore::fail(int code) {
    if (!db_) throw SqliteError(errorText(code, sqlite3_errstr(code)));
    throw SqliteError(errorText(code, sqlite3_errmsg(db_.get())));
}

void CookieStore::run(std::string_view sql, const std::function<int(sqlite3_stmt*)>& bind) {
    if (openResult_ != SQLITE_OK) fail(openResult_);
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    SqliteStatement statement(raw);
    if (result != SQLITE_OK) fail(result);
    result = bind(statement.get());
    if (result != SQLITE_OK) fail(result);
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE) fail(result);
}

void CookieStore::deleteChromeCookie(const ChromeRowKey& key) {
    run("DELETE FROM cookies WHERE creation_utc = ?1 AND host_key = ?2 AND name = ?3 AND path = ?4",
        [&](sqlite3_stmt* s) {
            int result = sqlite3_bind_int64(s, 1, key.creationUtc);
            if (result == SQLITE_OK)
                result =
                    sqlite3_bind_text(s, 2, key.hostKey.data(), static_cast<int>(key.hostKey.size()), SQLITE_STATIC);
            if (result == SQLITE_OK)
                result = sqlite3_bind_text(s, 3, key.name.data(), static_cast<int>(key.name.size()), SQLITE_STATIC);
            if (result == SQLITE_OK)
                result = sqlite3_bind_text(s, 4, key.path.data(), static_cast<int>(key.path.size()), SQLITE_STATIC);
            return result;
        });
}

void CookieStore::deleteFirefoxCookie(const FirefoxRowKey& key) {
    run("DELETE FROM moz_cookies WHERE id = ?1", [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 1, key.id); });
}

}  // namespace cw
