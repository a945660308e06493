#include "analysis/PublicSuffixes.h"

#include <libpsl.h>

namespace cw {
namespace {

// An IPv4 address ("192.168.1.1") or an IPv6 one ("::1", "[::1]"): a site of its own, though the
// suffix list would cut it like a name ("1.1" for every address ending in .1.1).
bool isAddress(std::string_view host) {
    if (host.find(':') != std::string_view::npos) return true;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

}  // namespace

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
    if (isAddress(domain)) return domain;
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
