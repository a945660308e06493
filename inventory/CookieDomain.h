#pragma once

#include <string_view>

namespace cw {

// Drops one leading "." and then one leading "www." (exact, case-sensitive); nothing else.
std::string_view normalizeCookieDomain(std::string_view host);

}  // namespace cw
