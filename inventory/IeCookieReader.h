#pragma once

#include <string>

#include "inventory/CookieTable.h"

namespace cw {

// Appends one record per cookie entry of one Internet Explorer cookie file, each keyed by the
// file's path. A malformed entry ends the file quietly; a file that cannot be opened or read
// raises std::runtime_error naming it.
void readIeCookieFile(const std::string& path, CookieTable& table);

// Reads every "*.txt" file of the folder (not its sub-folders); an empty folder name reads nothing.
void loadIeCookies(const std::string& folder, CookieTable& table);

}  // namespace cw
