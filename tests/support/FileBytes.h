#pragma once

#include <string>

namespace cw::test {

// The whole file as bytes; throws when it cannot be read.
std::string readFileBytes(const std::string& path);

}  // namespace cw::test
