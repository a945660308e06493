/*
 * Prints rows as aligned columns. Control bytes and C1 control characters in each row cell become
 * \xHH escapes, so a cookie's bytes cannot move the cursor or garble the table. Each column's
 * width counts characters rather than bytes, and every column but the last is padded to that width
 * plus two spaces.
 */
#include "cli/TextTable.h"

#include <algorithm>
#include <cstdio>

namespace cw::cli {
namespace {

std::string hexEscape(unsigned char byte) {
    char text[5];
    // Five bytes hold the four characters of "\xHH" and the terminating null.
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// Columns are as wide as their characters, not their bytes: a UTF-8 continuation byte adds none.
std::size_t shownWidth(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string printable(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // At the last byte there is no following byte, and 0 takes its place, so the C1 test below
        // fails.
        const auto following = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            shown += hexEscape(byte);
        } else if (byte == 0xC2 && following >= 0x80 && following <= 0x9F) {  // U+0080 to U+009F
            shown += hexEscape(byte) + hexEscape(following);
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

void printTable(std::ostream& out, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows) {
    // The header goes in unescaped, while each row cell goes through printable().
    std::vector<std::vector<std::string>> cells{header};
    for (const auto& row : rows) {
        auto& shown = cells.emplace_back();
        for (const auto& cell : row) shown.push_back(printable(cell));
    }
    // widths has one entry per header column, so every row must have at most that many cells.
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& row : cells)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], shownWidth(row[column]));
    for (const auto& row : cells) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            out << row[column];
            // The last cell of a row is not padded, so no line ends in spaces.
            if (column + 1 < row.size()) out << std::string(widths[column] - shownWidth(row[column]) + 2, ' ');
        }
        out << '\n';
    }
}

}  // namespace cw::cli
