#include "removal/CookieStore.h"

#include <sqlite3.h>

#include <optional>
#include <string>

#include "inventory/formats/StoreFormats.h"

namespace cw {

namespace {

// Puts the separator only between parts: {"a", "b"} with ", " gives "a, b", and no parts give an
// empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

CookieStore::CookieStore(const std::string& utf8Path) : CookieStore(openStore(utf8Path, StoreAccess::Write)) {}

// Any status but Opened, Shared included, builds the session from storeOpenError's result instead
// of a connection, so such a store never works on the file.
CookieStore::CookieStore(StoreConnection store)
    : db_(store.status == StoreOpenStatus::Opened ? SqliteSession(std::move(store.connection))
                                                  : SqliteSession(storeOpenError(store))),
      shared_(store.status == StoreOpenStatus::Shared) {}

bool CookieStore::deleteCookie(const StoreKey& key) {
    const auto match = databaseFormatOf(browserOf(key)).matchOf(key);
    db_.run(match.deleteStatement(), [&](sqlite3_stmt* s) { return match.bind(s); });
    // changes() counts the rows the delete just took; zero means the row had gone or no longer
    // held the key's bytes.
    return db_.changes() > 0;
}

int CookieStore::copyCookie(const StoreKey& key, const RowVisitor& row) {
    const auto match = databaseFormatOf(browserOf(key)).matchOf(key);
    int count = 0;
    // The first callback binds the key's values; the second is called once for each matching row.
    db_.run(
        match.selectStatement(), [&](sqlite3_stmt* s) { return match.bind(s); },
        [&](sqlite3_stmt* s) {
            ++count;
            row(s);
        });
    return count;
}

std::vector<std::string> CookieStore::columns(std::string_view table) {
    std::vector<std::string> names;
    // The table name is bound, not spliced into the text; a table that does not exist yields no
    // rows and so an empty list.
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
            // A composite key yields one row per key column, and type keeps only the last; the
            // size check below rejects it anyway. A column declared "int" becomes "INT" and is
            // refused.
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
    // Parameter i+1 stands for column i, so bind must bind values in the order of columns: three
    // columns give "VALUES (?1, ?2, ?3)".
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names.push_back(quotedIdentifier(columns[i]));
        parameters.push_back("?" + std::to_string(i + 1));
    }
    // The predicate lets the two constraint codes come back as the result, which is mapped to
    // IdTaken or KeyTaken below; any other code is left to the session.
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
