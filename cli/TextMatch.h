#pragma once

#include <string>
#include <string_view>

namespace cw::cli {

// ASCII letter case only: browser names and domains are compared as the browsers store them.
std::string toLower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Whether host (a leading dot ignored) is domain or one of its subdomains, at a label boundary;
// domain is lower case.
bool hostIsWithin(std::string_view host, std::string_view domain);

}  // namespace cw::cli
