#pragma once

#include <span>
#include <string_view>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Drops one leading "." and then one leading "www." (exact, case-sensitive); nothing else.
std::string_view normalizeCookieDomain(std::string_view host);

// Appends the cookies' records, not analysed yet, and adds each one's domain to the list when no
// record before had its host.
void appendCookies(CookieTable& table, DomainList& domains, std::span<const CookieSource> sources);
void appendCookie(CookieTable& table, DomainList& domains, const CookieSource& source);

}  // namespace cw
