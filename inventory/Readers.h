#pragma once

#include <string>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Each reader appends one record per cookie to the table and new domains to the list.
// The database readers report nothing; the Internet Explorer reader raises std::runtime_error
// with a readable message when a cookie file cannot be opened or read.
void loadFirefoxCookies(const std::string& databasePath, CookieTable& table, DomainList& domains);
void loadChromeCookies(const std::string& databasePath, CookieTable& table, DomainList& domains);
void loadIeCookies(const std::string& folder, CookieTable& table, DomainList& domains);

}  // namespace cw
