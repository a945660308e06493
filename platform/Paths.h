#pragma once

#include <string>
#include <string_view>

namespace cw {

// Joins a folder and a name with the platform's separator. The one place that knows it.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace cw
