/*
 * Builds the --help text from fixed introduction and closing texts. Between them go one entry for
 * each command usage line and each described option, taken from the registry in its order. It also
 * builds the --version line. Each entry puts its words at a fixed indent and wraps its description
 * word by word into a column.
 */
#include "cli/HelpText.h"

#include <algorithm>
#include <string_view>

#include "update/core/AppVersion.h"

namespace cw::cli {
namespace {

constexpr std::string_view kIntroduction = R"(Usage: crumbwarden-cli [--json] COMMAND [OPTIONS]

Finds, judges and removes the tracking cookies of this user's browsers, as the Crumbwarden
window does. Close the browsers first: no command reads or writes a store while a browser runs.

Commands:
)";

constexpr std::string_view kProgramOptionsAndExitCodes = R"(
Options:
  --json                  print the data as one JSON document (see crumbwarden-cli(1))
  -h, --help              print this help and exit
  --version               print the version and exit

Exit codes (the first that applies):
  2    the command line is wrong
  3    a browser is running (the message names it)
  1    an error stopped the run or left part of it undone
  130  stopped by Ctrl-C; what was removed stays removed and backed up
  4    done, but cookies the run meant to remove or restore were left
  0    done

Errors and messages go to standard error; data and what a command did go to
standard output. A progress line shows on standard error when it is a terminal.
)";

// Every description starts in this column, and wraps at a word before the line passes the width.
constexpr std::size_t kDescriptionColumn = 26;
constexpr std::size_t kLineWidth = 88;

// One entry of the command list: its words, indented, and what it does.
void addEntry(std::string& text, std::string_view indent, std::string_view words, std::string_view description) {
    std::string line = std::string(indent) + std::string(words);
    // Pads to the description column, or two spaces past words that are too long for it: "restore
    // ID" at indent 2 is 12 wide and is padded to 26.
    line.resize(std::max(line.size() + 2, kDescriptionColumn), ' ');
    bool lineHasWord = false;
    for (std::size_t start = 0; start < description.size();) {
        // A word ends at the next space or at the description's end; min clamps find's npos.
        const std::size_t end = std::min(description.find(' ', start), description.size());
        const std::string_view word = description.substr(start, end - start);
        // The first word on a line is always placed even when it is too long, so the loop always
        // advances; later words wrap when they would pass column 88.
        if (lineHasWord && line.size() + 1 + word.size() > kLineWidth) {
            text += line + '\n';
            line.assign(kDescriptionColumn, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) line += ' ';
        line += word;
        lineHasWord = true;
        // Steps past the space; after the last word this passes the size and ends the loop.
        start = end + 1;
    }
    text += line + '\n';
}

}  // namespace

std::string helpText(const CommandRegistry& registry) {
    std::string text(kIntroduction);
    for (const auto& command : registry.commands()) {
        for (const UsageLine& line : command->usageLines()) {
            std::string words(command->name());
            if (!line.operands.empty()) words += " " + std::string(line.operands);
            addEntry(text, "  ", words, line.description);
        }
        for (const CommandOption& option : command->options()) {
            // Options that a usage line already shows are skipped.
            if (option.description.empty()) continue;
            std::string words(option.name);
            // An option that takes a value shows its value name, as in "--browser NAME".
            if (option.takesValue()) words += " " + std::string(option.valueName);
            addEntry(text, "    ", words, option.description);
        }
    }
    return text + std::string(kProgramOptionsAndExitCodes);
}

std::string versionText() { return "crumbwarden-cli " + appVersion() + "\n"; }

}  // namespace cw::cli
