#include "removal/CookieStore.h"

#include <sqlite3.h>

#include <initializer_list>
#include <optional>

namespace cw {

namespace {

std::string errorText(int code, const std::string& message) {
    return "SQLite Error " + std::to_string(code) + " - " + message;
}

// Binds a copy of the exact bytes, NULs included; a missing value binds NULL.
int bindBytes(sqlite3_stmt* statement, int index, const std::optional<std::string>& bytes) {
    if (!bytes) return sqlite3_bind_null(statement, index);
    return sqlite3_bind_text(statement, index, bytes->data(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
}

// Binds each value in turn from index 2 on; the first failing result code, or SQLITE_OK.
int bindAll(sqlite3_stmt* statement, std::initializer_list<std::optional<std::string>> values) {
    int index = 2;
    for (const auto& value : values) {
        if (const int result = bindBytes(statement, index++, value); result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

}  // namespace

CookieStore::CookieStore(const std::string& utf8Path) {
    // A missing store must not appear as an empty file in the browser's profile. The open error
    // surfaces at the first deletion.
    auto store = openStore(utf8Path, StoreAccess::Write);
    shared_ = store.status == StoreOpenStatus::Shared;
    if (store.status == StoreOpenStatus::Opened) {
        db_ = std::move(store.connection);
    } else {
        openError_ = storeOpenError(store);
    }
}

CookieStore::~CookieStore() = default;

void CookieStore::fail(int code) { throw SqliteError(errorText(code, sqlite3_errmsg(db_.get()))); }

bool CookieStore::run(std::string_view sql, const std::function<int(sqlite3_stmt*)>& bind) {
    if (!db_) throw SqliteError(openError_);
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    SqliteStatement statement(raw);
    if (result != SQLITE_OK) fail(result);
    result = bind(statement.get());
    if (result != SQLITE_OK) fail(result);
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE) fail(result);
    return sqlite3_changes(db_.get()) > 0;
}

bool CookieStore::deleteChromeCookie(const ChromeRowKey& key) {
    const auto bindKey = [&](sqlite3_stmt* s) {
        int result = sqlite3_bind_int64(s, 1, key.creationUtc);
        if (result == SQLITE_OK) result = bindAll(s, {key.hostKey, key.name, key.path});
        if (result == SQLITE_OK && key.topFrameSiteKey) result = bindBytes(s, 5, key.topFrameSiteKey);
        return result;
    };
    // Partitioned rows of two top frame sites may agree in every other column.
    return run(key.topFrameSiteKey ? "DELETE FROM cookies WHERE creation_utc = ?1 AND host_key = ?2 AND name = ?3 "
                                     "AND path = ?4 AND top_frame_site_key = ?5"
                                   : "DELETE FROM cookies WHERE creation_utc = ?1 AND host_key = ?2 AND name = ?3 "
                                     "AND path = ?4",
               bindKey);
}

// IS, not =, so that a NULL column matches a NULL in the key.
bool CookieStore::deleteFirefoxCookie(const FirefoxRowKey& key) {
    return run(
        "DELETE FROM moz_cookies WHERE id = ?1 AND host IS ?2 AND name IS ?3 AND path IS ?4 AND originAttributes IS ?5",
        [&](sqlite3_stmt* s) {
            const int result = sqlite3_bind_int64(s, 1, key.id);
            return result != SQLITE_OK ? result : bindAll(s, {key.host, key.name, key.path, key.originAttributes});
        });
}

}  // namespace cw
