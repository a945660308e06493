#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/ChromeSourceColumns.h"
#include "inventory/CookieTable.h"
#include "inventory/StoreKey.h"
#include "inventory/StoreLocation.h"
#include "inventory/formats/KeyMatch.h"

namespace cw {

// The columns of a store's cookie table, in their order.
using TableColumns = std::vector<std::string>;

// The columns a row's record is made of, in the order the read query gives them.
struct RecordColumns {
    std::string_view number;
    std::string_view host;
    std::string_view name;
    std::string_view path;
    std::string_view partition;
};

// What the reader asks of one store: the record's columns, then the source columns, and which of
// the source columns it reads from the store (one the store lacks reads as NULL).
struct ReadQuery {
    std::string sql;
    std::vector<bool> sourceColumns;
};

// How a browser family keeps its cookies in an SQLite database: the table, the columns of a row's
// key, which rows are partitioned, the key of a row and the rows a key names, and where the
// profile's history is and how it names the pages visited. The reading is the same for every
// format; what differs is asked of the subclass, one per format (see StoreFormats.h).
class CookieDatabaseFormat {
public:
    virtual ~CookieDatabaseFormat() = default;

    virtual StoreFormat format() const = 0;
    // The browser the format's records and row keys stand for.
    virtual Browser browser() const = 0;
    // The table holding the cookies.
    virtual std::string_view cookieTable() const = 0;
    virtual const RecordColumns& recordColumns() const = 0;
    // The integer columns beside the record's that complete a row's key; Chromium's source columns.
    virtual std::span<const ChromeSourceColumn> sourceColumns() const { return {}; }
    // Every column of a row's key: the record's, then the source columns.
    std::vector<std::string_view> keyColumns() const;

    // Whether the row's partition marks it as kept only for a third-party context.
    virtual bool isPartitioned(std::string_view partition) const = 0;
    // The key of the row a reader made the source of: every byte of its columns as stored.
    virtual StoreKey keyOf(const CookieSource& row) const = 0;
    // The rows a key of this format names: the one it was made of, while that row is as it was
    // read, and no other. A key column the row's store lacks is not in the key, nor in the match.
    virtual KeyMatch matchOf(const StoreKey& key) const = 0;

    // The query that reads a store with these columns.
    ReadQuery readQuery(const TableColumns& columns) const;
    // Appends one record per row of the store at path to the table, naming the table's store. The
    // store is opened read-only and never created. A store that is missing or no regular file, or
    // holds no cookie table, gives no record. One that is there but cannot be read (locked by
    // another program, holding a journal that a read-only reader cannot roll back, damaged) raises
    // std::runtime_error with a sentence naming it; the rows read before stay.
    void readCookies(const std::string& path, CookieTable& table, StoreIndex store) const;

    // The history of the profile whose cookie store is at storePath.
    virtual std::string historyPath(const std::string& storePath) const = 0;
    // Hands visit the host of each page the history at path shows the user visiting; opened like a
    // store. False where the history cannot be read to its end (missing, locked, damaged).
    bool readVisitedHosts(const std::string& path, const std::function<void(std::string_view host)>& visit) const;

protected:
    // Whether older stores of the format lack the column; such a store's rows read it as NULL.
    virtual bool isLaterColumn(std::string_view) const { return false; }
    // The query that gives the history's visited pages, one a row, in its first column.
    virtual const char* historyQuery() const = 0;
    // The host of a page as the history query gives it; empty where it names none.
    virtual std::string historyHost(std::string_view page) const = 0;
};

}  // namespace cw
