#pragma once

#include <string>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Appends one record per cookie entry of one Internet Explorer cookie file, each with the file's
// path as id. A malformed entry ends the file quietly; a file that cannot be opened or read
// raises std::runtime_error naming it.
void readIeCookieFile(const std::string& path, CookieTable& table, DomainList& domains);

}  // namespace cw
