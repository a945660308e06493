#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

namespace cw {

// Drops one leading "." and then one leading "www." (exact, case-sensitive); nothing else.
std::string normalizeCookieDomain(std::string_view host);

// Appends one cookie's record (Severity -1, empty Information) and adds its domain to the list.
void appendCookieRecord(CookieTable& table, DomainList& domains, std::string_view id, std::string_view name,
                        std::string_view host, std::string_view path, std::int32_t browser,
                        ChromeRowKey chromeKey = {});

}  // namespace cw
