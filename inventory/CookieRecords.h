#pragma once

#include <string_view>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Drops one leading "." and then one leading "www." (exact, case-sensitive); nothing else.
std::string_view normalizeCookieDomain(std::string_view host);

// Appends one cookie's record, not analysed yet, and adds its domain to the list when no record
// before had its host.
void appendCookie(CookieTable& table, DomainList& domains, const CookieSource& source);

}  // namespace cw
