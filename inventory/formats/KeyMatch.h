#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cw {

// The rows of a store's cookie table that one row key names. Each of the key's columns is compared
// with a parameter that binds the key's value as it is, so no byte of a cookie ever becomes SQL
// text; the table and column names are the format's own.
class KeyMatch {
public:
    explicit KeyMatch(std::string_view table) : table_(table) {}

    // The column holds the value; a NULL in the column matches nothing.
    void equals(std::string_view column, std::int64_t value);
    void equals(std::string_view column, std::string value);
    // The column holds the value, a NULL (nullopt) only where the key holds one.
    void is(std::string_view column, std::optional<std::string> value);

    // Deletes the rows.
    std::string deleteStatement() const;
    // Shows every column of the rows the deletion would take.
    std::string selectStatement() const;
    // Binds the key's values to either statement; the first failing result code, or SQLITE_OK.
    int bind(sqlite3_stmt* statement) const;

private:
    using Value = std::variant<std::int64_t, std::optional<std::string>>;

    void add(std::string_view column, std::string_view comparison, Value value);

    std::string table_;
    std::string condition_;
    std::vector<Value> values_;
};

}  // namespace cw
