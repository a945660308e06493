/*
 * Owns one instance of each command, in --help order, and finds commands and options by name with
 * a linear scan.
 */
#include "cli/CommandRegistry.h"

#include "cli/AnalyseCommand.h"
#include "cli/CleanCommand.h"
#include "cli/KeepCommand.h"
#include "cli/ListCommand.h"
#include "cli/ListsCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/StoresCommand.h"

namespace cw::cli {

// The order of these pushes is the order in which helpText lists the commands.
CommandRegistry::CommandRegistry() {
    commands_.push_back(std::make_unique<StoresCommand>());
    commands_.push_back(std::make_unique<ListCommand>());
    commands_.push_back(std::make_unique<AnalyseCommand>());
    commands_.push_back(std::make_unique<CleanCommand>());
    commands_.push_back(std::make_unique<RestoreCommand>());
    commands_.push_back(std::make_unique<KeepCommand>());
    commands_.push_back(std::make_unique<ListsCommand>());
}

Command* CommandRegistry::command(std::string_view name) const {
    for (const auto& command : commands_)
        if (command->name() == name) return command.get();
    return nullptr;
}

// The first command in registry order whose options declare the name wins, so one name must mean
// the same option for every command.
const CommandOption* CommandRegistry::option(std::string_view name) const {
    for (const auto& command : commands_)
        for (const auto& option : command->options())
            if (option.name == name) return &option;
    return nullptr;
}

}  // namespace cw::cli
