// crumbwarden-cli: the window's work for scripts and terminals, on the same core.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CommandRegistry.h"
#include "cli/HelpText.h"

namespace {

using namespace cw::cli;

ExitCode run(const std::vector<std::string>& argv) {
    const CommandRegistry registry;
    Arguments args;
    try {
        args = parseArguments(argv, registry);
    } catch (const UsageError& error) {
        std::cerr << error.what() << "\nTry 'crumbwarden-cli --help'.\n";
        return ExitCode::Usage;
    }
    if (args.help) {
        std::cout << helpText(registry);
        return ExitCode::Done;
    }
    if (args.version) {
        std::cout << versionText();
        return ExitCode::Done;
    }
    return args.command->run({std::cout, std::cerr, args.json});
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
