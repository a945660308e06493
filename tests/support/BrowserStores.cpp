/*
 * Builds Chrome and Firefox cookie databases for tests from fixed schemas and fills them through
 * prepared statements. Each public function opens its own SqliteFile for the work and lets it go
 * on return, so stores are made, filled and altered in separate steps. createChromeStore or
 * createFirefoxStore runs the schema through executeSql, then addChromeRows or addFirefoxRows
 * inserts the rows in one transaction. The Chrome unique index is made apart from the table by
 * chromeUniqueIndex, so dropChromeColumns can drop it, remove columns and make it again over the
 * key columns left.
 */
#include "BrowserStores.h"

#include <algorithm>
#include <stdexcept>

namespace cw::test {
namespace {

// journal_mode=WAL comes first and is stored in the file, so later connections find the store
// already in WAL mode.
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
    "has_cross_site_ancestor INTEGER NOT NULL);";

// The columns of the Chrome store's unique index, in its order.
const std::vector<std::string> kChromeUniqueColumns{
    "host_key", "top_frame_site_key", "has_cross_site_ancestor", "name", "path", "source_scheme", "source_port"};

// Only id, name, host and path are bound. originAttributes is always the empty string, so the
// unique constraint comes down to name, host and path.
constexpr const char* kFirefoxInsert =
    "INSERT INTO moz_cookies (id, originAttributes, name, value, host, path, expiry, lastAccessed, creationTime, "
    "isSecure, isHttpOnly, sameSite, rawSameSite, schemeMap) "
    "VALUES (?1, '', ?2, 'v', ?3, ?4, 1900000000, 1700000000000000, 1700000000000000, 0, 0, 0, 0, 2)";

// Positional like the table: ?3 fills top_frame_site_key, ?5 path, ?6 and ?7 source_scheme and
// source_port, and ?8 the last column, has_cross_site_ancestor. It fits only a store whose columns
// have not been dropped.
constexpr const char* kChromeInsert =
    "INSERT INTO cookies VALUES (?1, ?2, ?3, ?4, '', x'763130', ?5, 13400000000000000, 1, 0, "
    "13380000000000000, 1, 1, 1, 0, ?6, ?7, 13380000000000000, 0, ?8)";

SqliteStatement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    return SqliteStatement(raw);
}

// SQLITE_TRANSIENT makes SQLite copy the text at bind time, and the explicit length keeps embedded
// zero bytes. An empty optional binds SQL NULL.
void bindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
    if (text) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void step(sqlite3* db, sqlite3_stmt* statement) {
    // An insert must finish with SQLITE_DONE, so a constraint failure such as a duplicate unique
    // key throws here. The reset readies the statement for the next row's bindings.
    if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(db));
    sqlite3_reset(statement);
}

// Inserts every row in one transaction, binding each with bind.
template <typename Row, typename Bind>
void insert(const std::string& path, const char* sql, const std::vector<Row>& rows, Bind bind) {
    SqliteFile store(path);
    // If a row throws, COMMIT is never reached and none of the rows are committed.
    store.exec("BEGIN");
    auto insert = prepare(store.handle(), sql);
    for (const auto& row : rows) {
        bind(insert.get(), row);
        step(store.handle(), insert.get());
    }
    store.exec("COMMIT");
}

// The statement that makes the Chrome store's unique index over those of its columns that are there.
std::string chromeUniqueIndex(const std::vector<std::string>& dropped) {
    std::string columns;
    for (const auto& column : kChromeUniqueColumns) {
        // Example: dropped {has_cross_site_ancestor, top_frame_site_key} leaves host_key, name,
        // path, source_scheme and source_port, in the index's order.
        if (std::find(dropped.begin(), dropped.end(), column) != dropped.end()) continue;
        columns += (columns.empty() ? "" : ", ") + column;
    }
    return "CREATE UNIQUE INDEX cookies_unique_index ON cookies(" + columns + ");";
}

}  // namespace

void addFirefoxRows(const std::string& path, const std::vector<FirefoxStoreRow>& rows) {
    insert(path, kFirefoxInsert, rows, [](sqlite3_stmt* insert, const FirefoxStoreRow& row) {
        sqlite3_bind_int64(insert, 1, row.id);
        bindText(insert, 2, row.name);
        bindText(insert, 3, row.host);
        bindText(insert, 4, row.path);
    });
}

void addChromeRows(const std::string& path, const std::vector<ChromeStoreRow>& rows) {
    insert(path, kChromeInsert, rows, [](sqlite3_stmt* insert, const ChromeStoreRow& row) {
        sqlite3_bind_int64(insert, 1, row.creationUtc);
        bindText(insert, 2, row.hostKey);
        bindText(insert, 3, row.topFrameSiteKey);
        bindText(insert, 4, row.name);
        bindText(insert, 5, row.path);
        sqlite3_bind_int64(insert, 6, row.sourceScheme);
        sqlite3_bind_int64(insert, 7, row.sourcePort);
        sqlite3_bind_int64(insert, 8, row.hasCrossSiteAncestor);
    });
}

void createFirefoxStore(const std::string& path, const std::vector<FirefoxStoreRow>& rows) {
    executeSql(path, kFirefoxSchema);
    addFirefoxRows(path, rows);
}

void createChromeStore(const std::string& path, const std::vector<ChromeStoreRow>& rows) {
    executeSql(path, kChromeSchema + chromeUniqueIndex({}));
    addChromeRows(path, rows);
}

void dropChromeColumns(const std::string& path, const std::vector<std::string>& columns) {
    // The index goes first because SQLite refuses to drop a column that an index uses. Everything
    // runs as one script, which stops at the first failing statement.
    std::string sql = "DROP INDEX cookies_unique_index;";
    for (const auto& column : columns) sql += "ALTER TABLE cookies DROP COLUMN " + column + ";";
    executeSql(path, sql + chromeUniqueIndex(columns));
}

SqliteFile::SqliteFile(const std::string& path) {
    // The connection is moved into db_ before the check so that sqlite3_errmsg can read its
    // message.
    auto opened = openSqliteDatabase(path);
    db_ = std::move(opened.connection);
    if (opened.failed) throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(db_.get()));
}

void SqliteFile::exec(const std::string& sql) { rows(sql); }

std::vector<std::string> SqliteFile::rows(const std::string& sql) {
    std::vector<std::string> rows;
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
    if (sqlite3_exec(db_.get(), sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
    return rows;
}

void executeSql(const std::string& path, const std::string& sql) { SqliteFile(path).exec(sql); }

std::string integrityCheck(const std::string& path) {
    const auto rows = SqliteFile(path).rows("PRAGMA integrity_check");
    return rows.empty() ? "" : rows.front();
}

}  // namespace cw::test
