#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "cli/Command.h"

namespace cw::cli {

// Every command of crumbwarden-cli, in the order --help lists them: what the parser dispatches to
// and what --help is made from.
class CommandRegistry {
public:
    CommandRegistry();

    const std::vector<std::unique_ptr<Command>>& commands() const { return commands_; }

    // The command of that name; null for none.
    Command* command(std::string_view name) const;
    // The option of that name, whichever command takes it; null where none does.
    const CommandOption* option(std::string_view name) const;

private:
    std::vector<std::unique_ptr<Command>> commands_;
};

}  // namespace cw::cli
