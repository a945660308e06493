#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "inventory/SqliteConnection.h"

namespace cw {

// Raised when the engine refuses a statement: "SQLite Error <code> - <message>".
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Binds a statement's parameters; returns the first failing result code, or SQLITE_OK.
using StatementBinder = std::function<int(sqlite3_stmt*)>;
// Called with a statement standing on a row of its result.
using RowVisitor = std::function<void(sqlite3_stmt*)>;

// A connection to a database file that runs one statement at a time, each committed by itself
// unless a transaction is open. A database that failed to open raises its open error at the
// first statement. The statements it runs stay prepared for the next run of the same text, so
// that a run over many rows does not compile its statements again for each.
class SqliteSession {
public:
    // flags as for sqlite3_open_v2; without SQLITE_OPEN_CREATE a missing file is not created.
    SqliteSession(const std::string& utf8Path, int flags);
    // Over a connection opened elsewhere.
    explicit SqliteSession(SqliteConnection connection);
    // One whose database could not be opened: every statement raises openError.
    explicit SqliteSession(std::string openError);
    SqliteSession(SqliteSession&&) = default;
    // Assigning would close the connection before its prepared statements were finalized.
    SqliteSession& operator=(SqliteSession&&) = delete;

    // Prepares sql (or takes it prepared from an earlier run), binds its parameters, steps it to
    // completion showing row each result row, and resets it. Returns SQLITE_DONE, or the extended result code of a failure that tolerated
    // accepts; any other failure raises SqliteError.
    int run(std::string_view sql, const StatementBinder& bind = {}, const RowVisitor& row = {},
            const std::function<bool(int)>& tolerated = {});
    // The rows the last statement changed.
    int changes() const;
    std::int64_t lastInsertRowid() const;
    sqlite3* handle() const { return db_.get(); }

private:
    [[noreturn]] void fail(int code);

    // A prepared statement of sql, ready to bind; one already running (sql run again from a row
    // visitor) is not handed out twice.
    sqlite3_stmt* prepared(std::string_view sql, SqliteStatement& uncached);

    SqliteConnection db_;
    std::string openError_;  // empty when the database opened
    // After db_, so that they are finalized before the connection closes.
    std::map<std::string, SqliteStatement, std::less<>> statements_;
};

// A transaction on a session: begun when made, rolled back when it goes uncommitted, so that a
// failure anywhere in it leaves the database as it was before it.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteSession& session);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Raises SqliteError when the commit fails; the transaction is rolled back then.
    void commit();

private:
    void rollBack() noexcept;

    SqliteSession& session_;
    bool open_ = true;
};

// A name as an SQL identifier, whatever it holds.
std::string quotedIdentifier(std::string_view name);

// Binds a copy of the exact bytes of text, NULs included, as a text parameter.
int bindText(sqlite3_stmt* statement, int index, std::string_view text);

// The text of a column of the statement's current row, every byte.
std::string columnText(sqlite3_stmt* statement, int column);

}  // namespace cw
