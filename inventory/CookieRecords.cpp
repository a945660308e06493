#include "inventory/CookieRecords.h"

namespace cw {

std::string normalizeCookieDomain(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (host.substr(0, 4) == "www.") host.remove_prefix(4);
    return std::string(host);
}

std::string keyText(const StoreKey& key) {
    if (const auto* file = std::get_if<IeFileKey>(&key)) return file->path;
    if (const auto* chrome = std::get_if<ChromeRowKey>(&key)) return std::to_string(chrome->creationUtc);
    return std::to_string(std::get<FirefoxRowKey>(key).id);
}

void appendCookieRecord(CookieTable& table, DomainList& domains, std::string_view name, std::string_view host,
                        std::string_view path, StoreKey key, StoreIndex store) {
    std::string domain = normalizeCookieDomain(host);
    CookieRecord record;
    record.id = keyText(key);
    record.name = std::string(name);
    record.domain = domain;
    record.path = std::string(path);
    record.key = std::move(key);
    record.store = store;
    table.append(std::move(record));
    domains.add(domain);
}

}  // namespace cw
