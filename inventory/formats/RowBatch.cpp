#include "inventory/formats/RowBatch.h"

namespace cw {
namespace {

// The first of the source columns in a row of the read query.
constexpr int kSourceColumnsAt = 5;

}  // namespace

void RowBatch::add(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER || sqlite3_column_type(row, 1) == SQLITE_NULL) return;
    const auto* host = static_cast<const char*>(sqlite3_column_blob(row, 1));
    if (sqlite3_column_bytes(row, 1) == 0 || host == nullptr || host[0] == '\0') return;
    ChromeSourceColumns source;
    for (std::size_t i = 0; i < sourceColumns_.size(); ++i) {
        if (!sourceColumns_[i]) continue;
        const int column = kSourceColumnsAt + static_cast<int>(i);
        if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return;
        source.*kChromeSourceColumns[i].value = sqlite3_column_int64(row, column);
    }
    Row& added = rows_[count_++];
    added.number = sqlite3_column_int64(row, 0);
    added.source = source;
    for (int column = 0; column < kColumns; ++column) added.columns[column] = copyColumn(row, column + 1);
    if (count_ == CookieTable::kAppendBatch) flush();
}

void RowBatch::flush() {
    CookieSource sources[CookieTable::kAppendBatch];
    for (std::size_t i = 0; i < count_; ++i) {
        const Row& row = rows_[i];
        sources[i] = {.browser = browser_,
                      .number = row.number,
                      .host = textOf(row.columns[0]),
                      .name = textOf(row.columns[1]),
                      .path = textOf(row.columns[2]),
                      .partition = textOf(row.columns[3]),
                      .file = {},
                      .store = store_,
                      .source = row.source};
    }
    table_.appendAll({sources, count_});
    count_ = 0;
    bytes_.clear();
}

RowBatch::Column RowBatch::copyColumn(sqlite3_stmt* row, int index) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(row, index));
    // No bytes: an empty value or NULL, which only the type tells apart.
    if (data == nullptr) return {bytes_.size(), 0, sqlite3_column_type(row, index) == SQLITE_NULL};
    const Column column{bytes_.size(), static_cast<std::size_t>(sqlite3_column_bytes(row, index)), false};
    bytes_.append(data, column.size);
    return column;
}

std::optional<std::string_view> RowBatch::textOf(const Column& column) const {
    if (column.null) return std::nullopt;
    return std::string_view(bytes_).substr(column.offset, column.size);
}

}  // namespace cw
