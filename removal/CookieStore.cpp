#include "removal/CookieStore.h"

#include <sqlite3.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace cw {

namespace {

// Binds a copy of the exact bytes, NULs included; a missing value binds NULL.
int bindBytes(sqlite3_stmt* statement, int index, const std::optional<std::string>& bytes) {
    if (!bytes) return sqlite3_bind_null(statement, index);
    return bindText(statement, index, *bytes);
}

// Binds each value in turn from index 2 on; the first failing result code, or SQLITE_OK.
int bindAll(sqlite3_stmt* statement, std::initializer_list<std::optional<std::string>> values) {
    int index = 2;
    for (const auto& value : values) {
        if (const int result = bindBytes(statement, index++, value); result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

// The rows of a table a key names: the condition after WHERE and the binding of its parameters.
struct KeyMatch {
    std::string_view table;
    std::string condition;
    StatementBinder bind;
};

// The parameter of the first source column; the others follow in order.
constexpr int kFirstSourceParameter = 6;

KeyMatch matchOf(const ChromeRowKey& key) {
    // Rows may agree in every other column: partitioned ones of two top frame sites, and ones that
    // pages of two schemes or ports set, or with and without another site's frame above them. A
    // column the store lacks is not in the key, nor in the condition.
    std::string condition = "creation_utc = ?1 AND host_key = ?2 AND name = ?3 AND path = ?4";
    if (key.topFrameSiteKey) condition += " AND top_frame_site_key = ?5";
    for (std::size_t i = 0; i < kChromeSourceColumns.size(); ++i) {
        if (key.source.*kChromeSourceColumns[i].value)
            condition += " AND " + std::string(kChromeSourceColumns[i].name) + " = ?" +
                         std::to_string(kFirstSourceParameter + static_cast<int>(i));
    }
    return {"cookies", std::move(condition), [&key](sqlite3_stmt* s) {
                int result = sqlite3_bind_int64(s, 1, key.creationUtc);
                if (result == SQLITE_OK) result = bindAll(s, {key.hostKey, key.name, key.path});
                if (result == SQLITE_OK && key.topFrameSiteKey) result = bindBytes(s, 5, key.topFrameSiteKey);
                for (std::size_t i = 0; i < kChromeSourceColumns.size() && result == SQLITE_OK; ++i) {
                    if (const auto& value = key.source.*kChromeSourceColumns[i].value)
                        result = sqlite3_bind_int64(s, kFirstSourceParameter + static_cast<int>(i), *value);
                }
                return result;
            }};
}

// IS, not =, so that a NULL column matches a NULL in the key.
KeyMatch matchOf(const FirefoxRowKey& key) {
    return {"moz_cookies", "id = ?1 AND host IS ?2 AND name IS ?3 AND path IS ?4 AND originAttributes IS ?5",
            [&key](sqlite3_stmt* s) {
                const int result = sqlite3_bind_int64(s, 1, key.id);
                return result != SQLITE_OK ? result : bindAll(s, {key.host, key.name, key.path, key.originAttributes});
            }};
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

std::string_view cookieTableOf(StoreFormat format) {
    return format == StoreFormat::Chromium ? "cookies" : "moz_cookies";
}

CookieStore::CookieStore(const std::string& utf8Path) : CookieStore(openStore(utf8Path, StoreAccess::Write)) {}

CookieStore::CookieStore(StoreConnection store)
    : db_(store.status == StoreOpenStatus::Opened ? SqliteSession(std::move(store.connection))
                                                  : SqliteSession(storeOpenError(store))),
      shared_(store.status == StoreOpenStatus::Shared) {}

bool CookieStore::deleteWhere(std::string_view table, std::string_view condition, const StatementBinder& bind) {
    db_.run("DELETE FROM " + std::string(table) + " WHERE " + std::string(condition), bind);
    return db_.changes() > 0;
}

int CookieStore::copyWhere(std::string_view table, std::string_view condition, const StatementBinder& bind,
                           const RowVisitor& row) {
    int count = 0;
    db_.run("SELECT * FROM " + std::string(table) + " WHERE " + std::string(condition), bind, [&](sqlite3_stmt* s) {
        ++count;
        row(s);
    });
    return count;
}

bool CookieStore::deleteChromeCookie(const ChromeRowKey& key) {
    const auto match = matchOf(key);
    return deleteWhere(match.table, match.condition, match.bind);
}

bool CookieStore::deleteFirefoxCookie(const FirefoxRowKey& key) {
    const auto match = matchOf(key);
    return deleteWhere(match.table, match.condition, match.bind);
}

int CookieStore::copyChromeCookie(const ChromeRowKey& key, const RowVisitor& row) {
    const auto match = matchOf(key);
    return copyWhere(match.table, match.condition, match.bind, row);
}

int CookieStore::copyFirefoxCookie(const FirefoxRowKey& key, const RowVisitor& row) {
    const auto match = matchOf(key);
    return copyWhere(match.table, match.condition, match.bind, row);
}

std::vector<std::string> CookieStore::columns(std::string_view table) {
    std::vector<std::string> names;
    db_.run(
        "SELECT name FROM pragma_table_info(?1) ORDER BY cid", [&](sqlite3_stmt* s) { return bindText(s, 1, table); },
        [&](sqlite3_stmt* s) { names.push_back(columnText(s, 0)); });
    return names;
}

std::int64_t CookieStore::userVersion() {
    std::int64_t version = 0;
    db_.run("PRAGMA user_version", {}, [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); });
    return version;
}

std::optional<std::string> CookieStore::integerKeyColumn(std::string_view table) {
    std::vector<std::string> keys;
    std::string type;
    db_.run(
        "SELECT name, upper(type) FROM pragma_table_info(?1) WHERE pk > 0",
        [&](sqlite3_stmt* s) { return bindText(s, 1, table); },
        [&](sqlite3_stmt* s) {
            keys.push_back(columnText(s, 0));
            type = columnText(s, 1);
        });
    // Only a single column declared INTEGER stands for the row's own number.
    if (keys.size() != 1 || type != "INTEGER") return std::nullopt;
    return keys.front();
}

CookieStore::Insert CookieStore::insertRow(std::string_view table, const std::vector<std::string>& columns,
                                           const StatementBinder& bind) {
    std::vector<std::string> names;
    std::vector<std::string> parameters;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names.push_back(quotedIdentifier(columns[i]));
        parameters.push_back("?" + std::to_string(i + 1));
    }
    const int result = db_.run(
        "INSERT INTO " + quotedIdentifier(table) + " (" + joined(names, ", ") + ") VALUES (" +
            joined(parameters, ", ") + ")",
        bind, {}, [](int code) { return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY; });
    if (result == SQLITE_CONSTRAINT_PRIMARYKEY) return Insert::IdTaken;
    return result == SQLITE_CONSTRAINT_UNIQUE ? Insert::KeyTaken : Insert::Done;
}

bool CookieStore::holdsRow(std::string_view table, const std::vector<std::string>& columns,
                           const StatementBinder& bind) {
    std::vector<std::string> conditions;
    for (std::size_t i = 0; i < columns.size(); ++i)
        conditions.push_back(quotedIdentifier(columns[i]) + " IS ?" + std::to_string(i + 1));
    bool found = false;
    db_.run("SELECT 1 FROM " + quotedIdentifier(table) + " WHERE " + joined(conditions, " AND ") + " LIMIT 1", bind,
            [&](sqlite3_stmt*) { found = true; });
    return found;
}

}  // namespace cw
