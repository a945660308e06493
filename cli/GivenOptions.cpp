/*
 * Keeps the options in the order given and looks them up by name with a linear scan.
 */
#include "cli/GivenOptions.h"

#include <algorithm>

namespace cw::cli {

void GivenOptions::add(std::string name, std::string value) { given_.emplace_back(std::move(name), std::move(value)); }

bool GivenOptions::has(std::string_view name) const { return value(name).has_value(); }

std::optional<std::string> GivenOptions::value(std::string_view name) const {
    // Duplicates are stored, but only the first one's value is ever returned.
    const auto found =
        std::find_if(given_.begin(), given_.end(), [&](const auto& option) { return option.first == name; });
    if (found == given_.end()) return std::nullopt;
    return found->second;
}

}  // namespace cw::cli
