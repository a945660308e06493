#include "inventory/CookieRecords.h"

namespace cw {

std::string NormalizeCookieDomain(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (host.substr(0, 4) == "www.") host.remove_prefix(4);
    return std::string(host);
}

void AppendCookieRecord(CookieTable& table, DomainList& domains, std::string_view id, std::string_view name,
                        std::string_view host, std::string_view path, std::int32_t browser, ChromeRowKey chromeKey) {
    std::string domain = NormalizeCookieDomain(host);
    CookieRecord record;
    record.id = std::string(id);
    record.Name = std::string(name);
    record.Domain = domain;
    record.Path = std::string(path);
    record.Browser = browser;
    record.Severity = NotAnalysed;
    record.ChromeKey = std::move(chromeKey);
    table.Append(std::move(record));
    domains.Add(domain);
}

}  // namespace cw
