#pragma once

#include <string>
#include <string_view>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Drops one leading "." and then one leading "www." (exact, case-sensitive); nothing else.
std::string normalizeCookieDomain(std::string_view host);

// The key as the text a record shows for it.
std::string keyText(const StoreKey& key);

// Appends one cookie's record, not analysed yet, and adds its domain to the list. store names the
// table's store that holds a Chrome or Firefox row.
void appendCookieRecord(CookieTable& table, DomainList& domains, std::string_view name, std::string_view host,
                        std::string_view path, StoreKey key, StoreIndex store = 0);

}  // namespace cw
