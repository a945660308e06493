/*
 * Feeds cookie sources into a CookieTable in batches and keeps the domain list in step, so each
 * new host's domain reaches the list once.
 */
#include "inventory/CookieRecords.h"

#include <algorithm>

namespace cw {

std::string_view normalizeCookieDomain(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (host.substr(0, 4) == "www.") host.remove_prefix(4);
    return host;
}

void appendCookies(CookieTable& table, DomainList& domains, std::span<const CookieSource> sources) {
    CookieTable::Appended added[CookieTable::kAppendBatch];
    // Batches of kAppendBatch keep the fixed arrays in bounds; added[i] tells whether record i
    // brought a new host.
    for (std::size_t first = 0; first < sources.size(); first += CookieTable::kAppendBatch) {
        const std::size_t count = std::min(CookieTable::kAppendBatch, sources.size() - first);
        table.appendAll(sources.subspan(first, count), {added, count});
        // Records of one host have one domain: the list is asked once per host, not once per cookie.
        std::string_view newDomains[CookieTable::kAppendBatch];
        std::size_t newCount = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (added[i].newHost) newDomains[newCount++] = table.domainOf(added[i].id);
        domains.addAll({newDomains, newCount});
    }
}

// A batch of one.
void appendCookie(CookieTable& table, DomainList& domains, const CookieSource& source) {
    appendCookies(table, domains, {&source, 1});
}

}  // namespace cw
