#include "cli/Arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/TextMatch.h"
#include "platform/BrowserProcessNames.h"

namespace cw::cli {
namespace {

enum class Option { Browser, Domain };

struct CommandSpec {
    std::string_view name;
    Command command;
    std::vector<Option> options;
};

const std::array<CommandSpec, 2>& commands() {
    static const std::array<CommandSpec, 2> table{{
        {"stores", Command::Stores, {}},
        {"list", Command::List, {Option::Browser, Option::Domain}},
    }};
    return table;
}

struct OptionSpec {
    std::string_view name;
    Option option;
};

constexpr std::array<OptionSpec, 2> kValueOptions{{{"--browser", Option::Browser}, {"--domain", Option::Domain}}};

// The browser as the guard's table names it, whatever the letter case given.
std::string knownBrowser(const std::string& given) {
    std::string names;
    for (const auto& browser : platformBrowserProcessNames()) {
        if (equalsIgnoringCase(browser.browser, given)) return browser.browser;
        names += (names.empty() ? "" : ", ") + browser.browser;
    }
    throw UsageError("Unknown browser \"" + given + "\"; the browsers are " + names + ".");
}

// A domain as cookies name it: letter case and a leading dot make no difference.
std::string domainArgument(std::string given) {
    if (!given.empty() && given.front() == '.') given.erase(0, 1);
    if (given.empty()) throw UsageError("--domain needs a domain, such as example.com.");
    return toLower(given);
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    Arguments parse() {
        for (next_ = 0; next_ < args_.size();) {
            const std::string& arg = args_[next_++];
            if (arg == "--help" || arg == "-h") {
                parsed_.help = true;
            } else if (arg == "--version") {
                parsed_.version = true;
            } else if (arg == "--json") {
                parsed_.json = true;
            } else if (arg.starts_with("-")) {
                valueOption(arg);
            } else if (!parsed_.command) {
                command(arg);
            } else {
                throw UsageError("Unexpected argument \"" + arg + "\".");
            }
        }
        if (parsed_.help || parsed_.version) return parsed_;
        if (!parsed_.command) throw UsageError("No command given.");
        for (const auto& [option, given] : given_) {
            if (std::find(spec_->options.begin(), spec_->options.end(), option) == spec_->options.end())
                throw UsageError(std::string(given) + " is not an option of " + std::string(spec_->name) + ".");
        }
        return parsed_;
    }

private:
    void command(const std::string& name) {
        for (const auto& spec : commands()) {
            if (spec.name == name) {
                parsed_.command = spec.command;
                spec_ = &spec;
                return;
            }
        }
        throw UsageError("Unknown command \"" + name + "\".");
    }

    void valueOption(const std::string& arg) {
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto spec = std::find_if(kValueOptions.begin(), kValueOptions.end(),
                                       [&](const OptionSpec& option) { return option.name == name; });
        if (spec == kValueOptions.end()) throw UsageError("Unknown option \"" + name + "\".");
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (next_ < args_.size()) {
            value = args_[next_++];
        } else {
            throw UsageError(name + " needs a value.");
        }
        for (const auto& [option, given] : given_)
            if (option == spec->option) throw UsageError(name + " is given twice.");
        given_.emplace_back(spec->option, spec->name);
        if (spec->option == Option::Browser) parsed_.browser = knownBrowser(value);
        if (spec->option == Option::Domain) parsed_.domain = domainArgument(value);
    }

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    Arguments parsed_;
    const CommandSpec* spec_ = nullptr;
    std::vector<std::pair<Option, std::string_view>> given_;
};

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args) { return Parser(args).parse(); }

}  // namespace cw::cli
