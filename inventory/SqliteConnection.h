#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace cw {

struct SqliteCloser {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};

// A connection that is closed when it goes out of scope, whether or not the open succeeded.
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// A prepared statement that is finalized when it goes out of scope.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Opens a database file (UTF-8 name) in the default mode: read and write, created when missing.
// Failed tells whether the open failed; the connection, if any, must still be closed.
struct SqliteOpenResult {
    SqliteConnection Connection;
    bool Failed = true;
};
SqliteOpenResult OpenSqliteDatabase(const std::string& utf8Path);

}  // namespace cw
