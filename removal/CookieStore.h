#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "inventory/SqliteConnection.h"
#include "inventory/StoreKey.h"

namespace cw {

// Raised when the engine refuses a statement: "SQLite Error <code> - <message>".
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One browser cookie database opened for deleting rows; closed when the object goes. Opening
// never creates a missing file (see openStore). A store that failed to open raises its open error
// at the first deletion; a store more than one name reaches is not opened at all and is shared.
// Each deletion is one prepared statement, committed by itself.
class CookieStore {
public:
    explicit CookieStore(const std::string& utf8Path);

    // Reached by more than one name (a hard link): its rows are left where they are.
    bool shared() const { return shared_; }
    ~CookieStore();
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // Each deletes the one row whose columns hold exactly the key's bytes, and says whether there
    // was such a row: one that has gone or changed since it was read is left alone.
    bool deleteChromeCookie(const ChromeRowKey& key);
    bool deleteFirefoxCookie(const FirefoxRowKey& key);

private:
    // Prepares sql, binds its parameters (bind returns the first failing result code, or SQLITE_OK),
    // steps it to completion and finalizes it; returns whether it changed a row.
    bool run(std::string_view sql, const std::function<int(sqlite3_stmt*)>& bind);
    [[noreturn]] void fail(int code);

    SqliteConnection db_;
    std::string openError_;  // empty when the store opened
    bool shared_ = false;
};

}  // namespace cw
