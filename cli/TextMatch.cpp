/*
 * Provides ASCII-only case folding and a test of whether a host lies within a domain.
 */
#include "cli/TextMatch.h"

#include <algorithm>
#include <cctype>

namespace cw::cli {

std::string toLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return toLower(a) == toLower(b); }

bool hostIsWithin(std::string_view host, std::string_view domain) {
    if (host.starts_with('.')) host.remove_prefix(1);
    const std::string lower = toLower(host);
    if (lower == domain) return true;
    return lower.size() > domain.size() && lower.ends_with(domain) && lower[lower.size() - domain.size() - 1] == '.';
}

}  // namespace cw::cli
