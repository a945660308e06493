/*
 * Writes throwaway SQLite history databases shaped like Chromium's and Firefox's, for tests that
 * read browser history. Each function creates the tables and opens a transaction. It then inserts
 * one URL or place row and one visit row per visit through prepared statements, and commits.
 * Timestamps are fixed constants. A failed prepare or step throws std::runtime_error carrying
 * SQLite's message.
 */
#include "BrowserHistories.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "BrowserStores.h"

namespace cw::test {
namespace {

// Binds the values in order and steps the statement once.
void insert(sqlite3* db, sqlite3_stmt* statement, const std::vector<std::string>& texts, std::int64_t a,
            std::int64_t b) {
    // The reset lets one prepared statement be stepped again for each row. Every bound parameter
    // is overwritten below.
    sqlite3_reset(statement);
    int column = 1;
    for (const auto& text : texts)
        sqlite3_bind_text(statement, column++, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, column++, a);
    sqlite3_bind_int64(statement, column, b);
    // Any result other than SQLITE_DONE, such as a constraint failure, aborts the whole build.
    if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

// Owns one prepared statement and finalises it on destruction. Copying is deleted so two owners
// never finalise the same handle.
struct Statement {
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(raw); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* raw = nullptr;
};

std::string hostOf(const std::string& url) {
    const auto start = url.find("://");
    if (start == std::string::npos) return {};
    const auto host = url.substr(start + 3, url.find_first_of("/:?#", start + 3) - start - 3);
    return host;
}

}  // namespace

void createChromiumHistory(const std::string& path, const std::vector<ChromiumVisit>& visits) {
    SqliteFile file(path);
    file.exec(
        "CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT, url LONGVARCHAR, title LONGVARCHAR, "
        "visit_count INTEGER DEFAULT 0 NOT NULL, typed_count INTEGER DEFAULT 0 NOT NULL, "
        "last_visit_time INTEGER NOT NULL, hidden INTEGER DEFAULT 0 NOT NULL);"
        "CREATE TABLE visits(id INTEGER PRIMARY KEY AUTOINCREMENT, url INTEGER NOT NULL, visit_time INTEGER NOT NULL, "
        "from_visit INTEGER, transition INTEGER DEFAULT 0 NOT NULL, segment_id INTEGER);"
        "CREATE INDEX visits_url_index ON visits (url);"
        "BEGIN;");
    // With INSERT OR IGNORE, a repeated URL keeps its first row and id, so repeated visits share
    // one urls row.
    Statement addUrl(file.handle(), "INSERT OR IGNORE INTO urls(url, title, id, last_visit_time) VALUES (?, '', ?, ?)");
    Statement findUrl(file.handle(), "SELECT id FROM urls WHERE url = ?");
    Statement addVisit(file.handle(), "INSERT INTO visits(url, transition, visit_time) VALUES (?, ?, ?)");
    std::int64_t nextId = 1;
    for (const auto& visit : visits) {
        // Example with visits a, a, b: a takes id 1 and nextId becomes 2. The second a is ignored
        // and found as id 1. b takes id 2.
        insert(file.handle(), addUrl.raw, {visit.url}, nextId, 13300000000000000);
        sqlite3_reset(findUrl.raw);
        sqlite3_bind_text(findUrl.raw, 1, visit.url.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(findUrl.raw);
        // The id is read back rather than assumed, because the insert above may have been ignored.
        const std::int64_t id = sqlite3_column_int64(findUrl.raw, 0);
        nextId = std::max(nextId, id + 1);
        sqlite3_reset(addVisit.raw);
        sqlite3_bind_int64(addVisit.raw, 1, id);
        sqlite3_bind_int64(addVisit.raw, 2, visit.transition);
        sqlite3_bind_int64(addVisit.raw, 3, 13300000000000000);
        if (sqlite3_step(addVisit.raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(file.handle()));
    }
    file.exec("COMMIT;");
}

// Unlike Chromium, every visit gets its own moz_places row with ids 1, 2, 3 and so on, even when
// URLs repeat.
void createFirefoxHistory(const std::string& path, const std::vector<FirefoxVisit>& visits) {
    SqliteFile file(path);
    // The journal mode is set before the tables are created and the transaction starts.
    file.exec(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR, "
        "visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL);"
        "CREATE TABLE moz_historyvisits(id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, "
        "visit_date INTEGER, visit_type INTEGER, session INTEGER);"
        "BEGIN;");
    Statement addPlace(file.handle(), "INSERT INTO moz_places(url, rev_host, hidden, id) VALUES (?, ?, ?, ?)");
    Statement addVisit(file.handle(),
                       "INSERT INTO moz_historyvisits(place_id, visit_type, visit_date) VALUES (?, ?, 1700000000000000)");
    std::int64_t id = 0;
    for (const auto& visit : visits) {
        auto reversed = hostOf(visit.url);
        std::reverse(reversed.begin(), reversed.end());
        // rev_host is the host reversed plus a trailing dot: "a.test" becomes "tset.a.". The two
        // integers fill hidden and then id, matching the column order of addPlace.
        insert(file.handle(), addPlace.raw, {visit.url, reversed + "."}, visit.hidden ? 1 : 0, ++id);
        sqlite3_reset(addVisit.raw);
        sqlite3_bind_int64(addVisit.raw, 1, id);
        sqlite3_bind_int64(addVisit.raw, 2, visit.visitType);
        // The visit points at the place just inserted through the same id.
        if (sqlite3_step(addVisit.raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(file.handle()));
    }
    file.exec("COMMIT;");
}

}  // namespace cw::test
