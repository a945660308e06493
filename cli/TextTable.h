#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cw::cli {

// Prints rows under a header in columns padded to their widest cell, two spaces apart. Cookie
// texts come from web sites, so control characters are shown as \xNN: a cell never moves the
// cursor or changes the terminal.
void printTable(std::ostream& out, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows);

// The text with its control characters (C0, DEL and C1) shown as \xNN.
std::string printable(const std::string& text);

}  // namespace cw::cli
