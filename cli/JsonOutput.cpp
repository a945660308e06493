/*
 * Writes a JSON document with two-space indentation and one trailing newline, putting U+FFFD in
 * place of bytes that are not valid UTF-8.
 */
#include "cli/JsonOutput.h"

namespace cw::cli {

void printJson(std::ostream& out, const nlohmann::json& document) {
    out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace cw::cli
