#pragma once

#include <string>

namespace cw {

// The running program's version as text, "major.minor.patch.tweak": the project's version, which
// the build compiles in.
std::string appVersion();

}  // namespace cw
