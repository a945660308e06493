#pragma once

#include <string>
#include <string_view>

namespace cw {

// The host of the top-level site a partitioned row was set under: Chrome's top frame site
// ("https://linkedin.com"), or the host of Firefox's partition key in the row's origin attributes
// ("^partitionKey=%28https%2Clinkedin.com%29"), in lower case. Empty when there is none to read.
std::string partitionHost(std::string_view partition);

}  // namespace cw
