#include "analysis/DomainSet.h"

#include "analysis/PublicSuffixes.h"

namespace cw {

bool DomainSet::add(std::string_view domain) {
    auto entry = normalisedDomain(domain);
    if (entry.empty() || PublicSuffixes::instance().isPublicSuffix(entry)) return false;
    entries_.insert(std::move(entry));
    return true;
}

std::optional<std::string_view> DomainSet::entryNaming(std::string_view domain) const {
    while (!domain.empty()) {
        if (const auto found = entries_.find(domain); found != entries_.end()) return std::string_view(*found);
        const auto dot = domain.find('.');
        if (dot == std::string_view::npos) break;
        domain.remove_prefix(dot + 1);
    }
    return std::nullopt;
}

}  // namespace cw
