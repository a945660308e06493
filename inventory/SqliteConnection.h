#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/UniqueHandle.h"

namespace cw {

// A connection that is closed when it goes out of scope, whether or not the open succeeded.
using SqliteConnection = UniqueHandle<sqlite3, sqlite3_close>;

// A prepared statement that is finalized when it goes out of scope.
using SqliteStatement = UniqueHandle<sqlite3_stmt, sqlite3_finalize>;

// Opens a database file (UTF-8 name) in the default mode: read and write, created when missing.
// Failed tells whether the open failed; the connection, if any, must still be closed.
struct SqliteOpenResult {
    SqliteConnection connection;
    bool failed = true;
};
SqliteOpenResult openSqliteDatabase(const std::string& utf8Path);

// Opens a browser's database read-only, never creating it, for one thread's use: reading must
// leave the profile as it was.
SqliteOpenResult openSqliteReadOnly(const std::string& utf8Path);

}  // namespace cw
