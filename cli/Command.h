#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandOption.h"
#include "cli/ExitCode.h"
#include "cli/GivenOptions.h"

namespace cw::cli {

// Where a command writes: its data to out (a table, or one JSON document when json is set), its
// messages to err.
struct Console {
    std::ostream& out;
    std::ostream& err;
    bool json = false;
};

// One way to call a command and what it does then, a line of --help: "restore" with "ID" puts
// backup ID back.
struct UsageLine {
    std::string_view operands;  // the words after the command's name; empty where it takes none
    std::string_view description;
};

// One command of crumbwarden-cli: it declares its name, what it does, the options and operands it
// takes, and runs itself. The registry lists it; --help and the parser read its declaration.
class Command {
public:
    virtual ~Command() = default;

    // The word that names it on the command line.
    virtual std::string_view name() const = 0;
    // Its lines in --help, one for each way to call it.
    virtual std::span<const UsageLine> usageLines() const = 0;
    virtual std::span<const CommandOption> options() const { return {}; }

    // Takes what the command line gives the command before it runs: the options given (its own
    // only) and the words after it that are no options. Returns how many of those words it uses,
    // from the front; the parser refuses the rest. Raises UsageError for words it cannot use.
    virtual std::size_t takeArguments(const GivenOptions& options, const std::vector<std::string>& operands);

    // Does what the arguments taken ask, and says how the run ended.
    virtual ExitCode run(const Console& console) = 0;

protected:
    // The running-browser guard: true when no browser runs. Otherwise its message, which
    // names the running browsers, goes to err; no one is there to close them, so it asks once.
    static bool browsersClosed(std::ostream& err);
};

}  // namespace cw::cli
