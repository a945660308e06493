#include "inventory/CookieRecords.h"

namespace cw {

std::string normalizeCookieDomain(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (host.substr(0, 4) == "www.") host.remove_prefix(4);
    return std::string(host);
}

void appendCookieRecord(CookieTable& table, DomainList& domains, std::string_view id, std::string_view name,
                        std::string_view host, std::string_view path, std::int32_t browser, ChromeRowKey chromeKey) {
    std::string domain = normalizeCookieDomain(host);
    CookieRecord record;
    record.id = std::string(id);
    record.name = std::string(name);
    record.domain = domain;
    record.path = std::string(path);
    record.browser = browser;
    record.severity = NotAnalysed;
    record.chromeKey = std::move(chromeKey);
    table.append(std::move(record));
    domains.add(domain);
}

}  // namespace cw
