#pragma once

#include <string>

#include "cli/CommandRegistry.h"

namespace cw::cli {

// What --help prints: the commands as the registry declares them, with their options, then the
// program's own options and the exit codes.
std::string helpText(const CommandRegistry& registry);

// What --version prints: the program's name and version.
std::string versionText();

}  // namespace cw::cli
