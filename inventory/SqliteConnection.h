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

// How a browser's store is opened: to read its rows, or to delete some.
enum class StoreAccess { Read, Write };

// How opening a browser's store went.
enum class StoreOpenStatus {
    Opened,
    NotAFile,  // missing, or a folder, FIFO, device or socket: code is SQLITE_CANTOPEN
    Shared,    // more than one name (hard link) reaches the file: it is never written
    Replaced,  // another file took the path while SQLite opened it
    Refused,   // SQLite refused it: code says why
};

struct StoreConnection {
    SqliteConnection connection;  // set only when Opened
    StoreOpenStatus status = StoreOpenStatus::Refused;
    int code = SQLITE_OK;
    std::string path;  // the path SQLite was given
};

// Opens a browser's existing store, never creating it. SQLite is given the path absolute and
// canonical, so a name starting "file:" is never read as an address. The store must be a regular
// file and stay the same file (device and inode) while SQLite opens it. Writing also asks that no
// other name reaches the file: SQLite keeps its -wal and -journal beside the name it was given,
// so writing through one of two hard links would damage the store the other one's journal holds.
StoreConnection openStore(const std::string& path, StoreAccess access);

// A sentence for the user on why the store could not be opened.
std::string storeOpenError(const StoreConnection& store);

}  // namespace cw
