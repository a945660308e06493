#include "analysis/PublicSuffixes.h"

#include <libpsl.h>

namespace cw {

void PublicSuffixes::Free::operator()(psl_ctx_st* context) const { psl_free(context); }

// psl_latest gives the newer of the system's file and the library's own copy, and null only when
// it has neither.
PublicSuffixes::PublicSuffixes() : loaded_(psl_latest(nullptr)), list_(loaded_ ? loaded_.get() : psl_builtin()) {}

const PublicSuffixes& PublicSuffixes::instance() {
    static const PublicSuffixes suffixes;
    return suffixes;
}

bool PublicSuffixes::isPublicSuffix(const std::string& domain) const {
    if (list_ == nullptr) return false;
    // Without the "*" rule an unknown last label is no suffix: only the list's own entries are.
    return psl_is_public_suffix2(list_, domain.c_str(), PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) != 0;
}

std::string_view PublicSuffixes::registrableDomain(const std::string& domain) const {
    const char* registrable = list_ == nullptr ? nullptr : psl_registrable_domain(list_, domain.c_str());
    return registrable == nullptr ? std::string_view(domain) : std::string_view(registrable);
}

std::string normalisedDomain(std::string_view domain) {
    if (!domain.empty() && domain.front() == '.') domain.remove_prefix(1);
    std::string lower(domain);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace cw
