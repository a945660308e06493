#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

namespace cw::cli {

// Writes a command's --json document: indented, one newline after it. Bytes that are not UTF-8
// (a cookie's name may hold any) become U+FFFD rather than failing the run.
void printJson(std::ostream& out, const nlohmann::json& document);

}  // namespace cw::cli
