/*
 * Parses the command line in one left-to-right pass. Help, version and JSON flags are recognised
 * anywhere. Words starting with a dash are looked up among every registered command's options, the
 * first other word names the command, and the remaining words are operands. Only after the pass
 * are the options checked against the chosen command's own list and the operands handed to it, so
 * options may stand before or after the command.
 */
#include "cli/Arguments.h"

#include <algorithm>

namespace cw::cli {
namespace {

class Parser {
public:
    Parser(const std::vector<std::string>& args, const CommandRegistry& registry) : args_(args), registry_(registry) {}

    Arguments parse() {
        // next_ is a member so that option() can take the following argument as a value, which
        // skips it in this loop.
        for (next_ = 0; next_ < args_.size();) {
            const std::string& arg = args_[next_++];
            if (arg == "--help" || arg == "-h") {
                parsed_.help = true;
            } else if (arg == "--version") {
                parsed_.version = true;
            } else if (arg == "--json") {
                parsed_.json = true;
            } else if (arg.starts_with("-")) {
                option(arg);
            } else if (!parsed_.command) {
                command(arg);
            } else {
                operands_.push_back(arg);
            }
        }
        // Help or version ends parsing without a command, so "--help" alone is accepted. Unknown
        // options still throw during the pass.
        if (parsed_.help || parsed_.version) return parsed_;
        if (!parsed_.command) throw UsageError("No command given.");
        Command& command = *parsed_.command;
        const auto own = command.options();
        // An option known to the registry but not to this command is refused here.
        for (const auto& [name, value] : given_.all()) {
            if (std::none_of(own.begin(), own.end(), [&](const CommandOption& option) { return option.name == name; }))
                throw UsageError(name + " is not an option of " + std::string(command.name()) + ".");
        }
        // The words after the command: what the command acts on.
        const std::size_t used = command.takeArguments(given_, operands_);
        // takeArguments reports how many operands it used. With operands {a, b} and 1 used, the
        // error names "b".
        if (used < operands_.size()) throw UsageError("Unexpected argument \"" + operands_[used] + "\".");
        return parsed_;
    }

private:
    void command(const std::string& name) {
        parsed_.command = registry_.command(name);
        if (!parsed_.command) throw UsageError("Unknown command \"" + name + "\".");
    }

    // An option of any command, its value read as that option reads it; whether the command takes
    // it is checked once the command is known, wherever it stands.
    void option(const std::string& arg) {
        // Without '=', npos makes the name the whole argument. For example, "--dir=x" gives the
        // name "--dir" and the value "x".
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const CommandOption* known = registry_.option(name);
        if (!known) throw UsageError("Unknown option \"" + name + "\".");
        // A repeated option is refused even when both values are equal.
        if (given_.has(name)) throw UsageError(name + " is given twice.");
        if (!known->takesValue()) {
            // Even an empty value, as in "--json-like=", is refused for an option without a value.
            if (equals != std::string::npos) throw UsageError(name + " takes no value.");
            given_.add(name, "");
            return;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (next_ < args_.size()) {
            // The next argument is taken as the value even if it starts with a dash, so "--dir
            // --json" gives the value "--json".
            value = args_[next_++];
        } else {
            throw UsageError(name + " needs a value.");
        }
        // When the option has readValue, its result is what gets stored, not the raw text.
        given_.add(name, known->readValue ? known->readValue(value) : value);
    }

    const std::vector<std::string>& args_;
    const CommandRegistry& registry_;
    std::size_t next_ = 0;
    Arguments parsed_;
    GivenOptions given_;
    std::vector<std::string> operands_;
};

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args, const CommandRegistry& registry) {
    // A fresh Parser per call; it refers to args and registry only while parsing.
    return Parser(args, registry).parse();
}

}  // namespace cw::cli
