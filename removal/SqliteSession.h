#pragma once

#include <functional>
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
// first statement.
class SqliteSession {
public:
    // flags as for sqlite3_open_v2; without SQLITE_OPEN_CREATE a missing file is not created.
    SqliteSession(const std::string& utf8Path, int flags);
    // Over a connection opened elsewhere.
    explicit SqliteSession(SqliteConnection connection);
    // One whose database could not be opened: every statement raises openError.
    explicit SqliteSession(std::string openError);

    // Prepares sql, binds its parameters, steps it to completion showing row each result row, and
    // finalizes it. Returns SQLITE_DONE, or the extended result code of a failure that tolerated
    // accepts; any other failure raises SqliteError.
    int run(std::string_view sql, const StatementBinder& bind = {}, const RowVisitor& row = {},
            const std::function<bool(int)>& tolerated = {});
    // The rows the last statement changed.
    int changes() const;
    std::int64_t lastInsertRowid() const;
    sqlite3* handle() const { return db_.get(); }

private:
    [[noreturn]] void fail(int code);

    SqliteConnection db_;
    std::string openError_;  // empty when the database opened
};

// A name as an SQL identifier, whatever it holds.
std::string quotedIdentifier(std::string_view name);

// Binds a copy of the exact bytes of text, NULs included, as a text parameter.
int bindText(sqlite3_stmt* statement, int index, std::string_view text);

// The text of a column of the statement's current row, every byte.
std::string columnText(sqlite3_stmt* statement, int column);

}  // namespace cw
