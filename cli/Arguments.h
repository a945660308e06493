#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cw::cli {

enum class Command { Stores, List, Keep, Restore, ListsUpdate, Analyse, Clean };

enum class KeepAction { Add, Remove, List };

// What the user asked for on the command line.
struct Arguments {
    bool help = false;
    bool version = false;
    bool json = false;
    std::optional<Command> command;
    std::optional<std::string> browser;  // list: one browser's cookies, as the guard's table names it
    std::optional<std::string> domain;   // list: one domain's cookies, its subdomains included
    std::optional<KeepAction> keepAction;
    std::vector<std::string> keepDomains;  // keep add, keep remove: domains as the keep list writes them
    bool listBackups = false;              // restore --list
    std::optional<std::string> backupId;   // restore ID
    bool dryRun = false;                   // clean --dry-run: say what would go, change nothing
};

// A command line that asks for nothing this program does; its message is the sentence to show.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program's name. Raises UsageError for an unknown command or
// option, a missing or repeated value, an option the command does not take, or an operand the
// command does not take or cannot use (a keep-list entry that names no domain, a malformed backup id).
Arguments parseArguments(const std::vector<std::string>& args);

}  // namespace cw::cli
