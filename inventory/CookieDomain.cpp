#include "inventory/CookieDomain.h"

namespace cw {

std::string_view normalizeCookieDomain(std::string_view host) {
    if (!host.empty() && host.front() == '.') host.remove_prefix(1);
    if (host.substr(0, 4) == "www.") host.remove_prefix(4);
    return host;
}

}  // namespace cw
