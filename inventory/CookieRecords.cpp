#include "inventory/CookieRecords.h"

#include <string>

namespace cw {

std::string_view normalizeCookieDomain(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (host.substr(0, 4) == "www.") host.remove_prefix(4);
    return host;
}

void appendCookie(CookieTable& table, DomainList& domains, const CookieSource& source) {
    // Records of one host have one domain: the list is asked once per host, not once per cookie.
    const auto added = table.append(source);
    if (added.newHost) domains.add(std::string(table.domainOf(added.id)));
}

}  // namespace cw
