#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/StoreKey.h"
#include "removal/SqliteSession.h"

namespace cw {

// One browser cookie database opened for changing rows; closed when the object goes. Opening
// never creates a missing file (see openStore). A store that failed to open raises its open error at
// the first statement ("SQLite Error <code> - <message>"); a store more than one name reaches is not
// opened at all and is shared. Each statement is committed by itself unless a transaction is open
// on its session.
class CookieStore {
public:
    explicit CookieStore(const std::string& utf8Path);

    // Reached by more than one name (a hard link): its rows are left where they are.
    bool shared() const { return shared_; }
    // The connection, for the transactions its changes are grouped in.
    SqliteSession& session() { return db_; }

    // Deletes the one row whose columns hold exactly the bytes of the row key (a Chrome or Firefox
    // one), and says whether there was such a row: one that has gone or changed since it was read
    // is left alone.
    bool deleteCookie(const StoreKey& key);

    // Shows the visitor every column (SELECT *) of the rows the key's deletion would take, and
    // returns how many there were.
    int copyCookie(const StoreKey& key, const RowVisitor& row);

    // The table's columns in their order; none when there is no such table.
    std::vector<std::string> columns(std::string_view table);
    std::int64_t userVersion();
    // The column that is the table's integer primary key (Firefox's id), if it has one.
    std::optional<std::string> integerKeyColumn(std::string_view table);

    // What became of a row put back: in, refused because a row with its unique key is there, or
    // refused because its integer primary key is given to another row.
    enum class Insert { Done, KeyTaken, IdTaken };
    // Inserts a row of the columns (names known to be the table's), values bound by bind.
    Insert insertRow(std::string_view table, const std::vector<std::string>& columns, const StatementBinder& bind);
    // The rowid of the row the last insertRow put in.
    std::int64_t lastInsertedRowid() const { return sqlite3_last_insert_rowid(db_.handle()); }
    // Whether a row holds exactly these values (bound by bind) in these columns.
    bool holdsRow(std::string_view table, const std::vector<std::string>& columns, const StatementBinder& bind);

private:
    explicit CookieStore(StoreConnection store);

    SqliteSession db_;
    bool shared_ = false;
};

}  // namespace cw
