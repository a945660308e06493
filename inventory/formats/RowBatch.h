#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/CookieTable.h"

namespace cw {

// The rows of one store, handed to the table many at a time (which looks their hosts up
// together). A row's bytes last only until the next step, so the batch keeps a copy of them.
// The rows come from a ReadQuery: number, host, name, path and partition, then the source columns.
class RowBatch {
public:
    // sourceColumns: which of the source columns the query reads from the store.
    RowBatch(Browser browser, StoreIndex store, CookieTable& table, std::vector<bool> sourceColumns)
        : browser_(browser), store_(store), table_(table), sourceColumns_(std::move(sourceColumns)) {}
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // Takes the current row. A row without a host is skipped: a record without a domain could be
    // neither analysed nor removed. So is a row whose number, or a source column the store has, is
    // no integer: removal could not match it again.
    void add(sqlite3_stmt* row);
    // Hands the rows taken to the table.
    void flush();

private:
    static constexpr int kColumns = 4;  // host, name, path, partition
    struct Column {
        std::size_t offset = 0;
        std::size_t size = 0;
        bool null = true;
    };
    struct Row {
        std::int64_t number = 0;
        Column columns[kColumns];
        ChromeSourceColumns source;
    };

    // A column's bytes exactly as stored (a C string would stop at a NUL inside the value).
    Column copyColumn(sqlite3_stmt* row, int index);
    std::optional<std::string_view> textOf(const Column& column) const;

    Browser browser_;
    StoreIndex store_;
    CookieTable& table_;
    std::vector<bool> sourceColumns_;
    std::string bytes_;
    Row rows_[CookieTable::kAppendBatch];
    std::size_t count_ = 0;
};

}  // namespace cw
