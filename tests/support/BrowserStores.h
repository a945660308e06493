#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inventory/SqliteConnection.h"

namespace cw::test {

// One row of a Firefox moz_cookies table; an empty optional stores SQL NULL.
struct FirefoxStoreRow {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> host;
    std::optional<std::string> path;
};

// One row of a Chrome cookies table (its text columns are NOT NULL).
struct ChromeStoreRow {
    std::int64_t creationUtc = 0;
    std::string hostKey;
    std::string name;
    std::string path;
    std::string topFrameSiteKey;  // part of the unique key, so two rows may share host, name and path
    // Also part of the unique key: the scheme and port of the page that set the cookie, and whether a
    // frame above that page was of another site.
    std::int64_t sourceScheme = 2;
    std::int64_t sourcePort = 443;
    std::int64_t hasCrossSiteAncestor = 0;
};

// Creates a cookies.sqlite with the current Firefox schema, in WAL mode like the browser's own,
// holding the rows. Raises std::runtime_error on failure.
void createFirefoxStore(const std::string& path, const std::vector<FirefoxStoreRow>& rows);

// Creates a Cookies database with the current Chrome schema (table cookies, its unique index
// and the meta table) holding the rows. Raises std::runtime_error on failure.
void createChromeStore(const std::string& path, const std::vector<ChromeStoreRow>& rows);

// Makes a store made by createChromeStore one of an older Chrome, without the columns (those of
// its unique key among them); its unique index covers the key columns it keeps.
void dropChromeColumns(const std::string& path, const std::vector<std::string>& columns);

// Adds rows to a store made by the functions above.
void addFirefoxRows(const std::string& path, const std::vector<FirefoxStoreRow>& rows);
void addChromeRows(const std::string& path, const std::vector<ChromeStoreRow>& rows);

// A test's own connection to a SQLite file, as a browser or a bystander holds one: run statements
// (a lock, a change), read rows back as text. Raises std::runtime_error on failure.
class SqliteFile {
public:
    explicit SqliteFile(const std::string& path);

    void exec(const std::string& sql);
    // Every row of the query, its columns joined by '|'; NULL reads as "NULL".
    std::vector<std::string> rows(const std::string& sql);

    sqlite3* handle() const { return db_.get(); }

private:
    SqliteConnection db_;
};

// Runs SQL on a database file, for tests that change a store after creating it.
void executeSql(const std::string& path, const std::string& sql);

// The result of PRAGMA integrity_check, "ok" for a sound database.
std::string integrityCheck(const std::string& path);

}  // namespace cw::test
