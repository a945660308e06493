// crumbwarden-cli: the window's work for scripts and terminals, on the same core.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/HelpText.h"

namespace {

using namespace cw::cli;

ExitCode run(const std::vector<std::string>& argv) {
    Arguments args;
    try {
        args = parseArguments(argv);
    } catch (const UsageError& error) {
        std::cerr << error.what() << "\nTry 'crumbwarden-cli --help'.\n";
        return ExitCode::Usage;
    }
    if (args.help) {
        std::cout << helpText();
        return ExitCode::Done;
    }
    if (args.version) {
        std::cout << versionText();
        return ExitCode::Done;
    }
    switch (*args.command) {
        case Command::Stores:
            return runStoresCommand(args, std::cout, std::cerr);
        case Command::List:
            return runListCommand(args, std::cout, std::cerr);
        case Command::Keep:
            return runKeepCommand(args, std::cout, std::cerr);
        case Command::Restore:
            return runRestoreCommand(args, std::cout, std::cerr);
        case Command::ListsUpdate:
            return runListsUpdateCommand(args, std::cout, std::cerr);
        case Command::Analyse:
            return runAnalyseCommand(args, std::cout, std::cerr);
        case Command::Clean:
            return runCleanCommand(args, std::cout, std::cerr);
    }
    return ExitCode::Failed;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const ExitCode code = run(std::vector<std::string>(argv + 1, argv + argc));
        std::cout.flush();
        // Output that could not be written (a full disk, a closed pipe) is a failure, not success.
        return toStatus(std::cout ? code : ExitCode::Failed);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return toStatus(ExitCode::Failed);
    }
}
