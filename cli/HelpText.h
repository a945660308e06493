#pragma once

#include <string>

namespace cw::cli {

// What --help prints: the commands, their options and the exit codes.
std::string helpText();

// What --version prints: the program's name and version.
std::string versionText();

}  // namespace cw::cli
