#include "inventory/formats/KeyMatch.h"

namespace cw {

void KeyMatch::equals(std::string_view column, std::int64_t value) { add(column, " = ?", value); }

void KeyMatch::equals(std::string_view column, std::string value) { add(column, " = ?", std::move(value)); }

void KeyMatch::is(std::string_view column, std::optional<std::string> value) { add(column, " IS ?", std::move(value)); }

void KeyMatch::add(std::string_view column, std::string_view comparison, Value value) {
    values_.push_back(std::move(value));
    if (!condition_.empty()) condition_ += " AND ";
    condition_ += std::string(column) + std::string(comparison) + std::to_string(values_.size());
}

std::string KeyMatch::deleteStatement() const { return "DELETE FROM " + table_ + " WHERE " + condition_; }

std::string KeyMatch::selectStatement() const { return "SELECT * FROM " + table_ + " WHERE " + condition_; }

int KeyMatch::bind(sqlite3_stmt* statement) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&values_[i])) {
            result = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto& text = std::get<std::optional<std::string>>(values_[i])) {
            // A copy of the exact bytes, NULs included.
            result =
                sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else {
            result = sqlite3_bind_null(statement, index);
        }
        if (result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

}  // namespace cw
