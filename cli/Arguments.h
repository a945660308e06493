#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandRegistry.h"
#include "cli/UsageError.h"

namespace cw::cli {

// What the user asked for on the command line.
struct Arguments {
    bool help = false;
    bool version = false;
    bool json = false;
    Command* command = nullptr;  // the registry's command named, its options and operands taken
};

// Reads the arguments after the program's name. Raises UsageError for an unknown command or
// option, a missing or repeated value, an option the command does not take, or an operand the
// command does not take or cannot use (a keep-list entry that names no domain, a malformed backup id).
Arguments parseArguments(const std::vector<std::string>& args, const CommandRegistry& registry);

}  // namespace cw::cli
