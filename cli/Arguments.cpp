#include "cli/Arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/TextMatch.h"
#include "inventory/BrowserTable.h"
#include "removal/BackupCatalog.h"
#include "removal/KeepList.h"

namespace cw::cli {
namespace {

enum class Option { Browser, Domain, BackupList, DryRun };

struct CommandEntry {
    std::string_view name;
    Command command;
    std::vector<Option> options;
};

const std::array<CommandEntry, 7>& commands() {
    static const std::array<CommandEntry, 7> table{{
        {"stores", Command::Stores, {}},
        {"list", Command::List, {Option::Browser, Option::Domain}},
        {"analyse", Command::Analyse, {}},
        {"clean", Command::Clean, {Option::DryRun}},
        {"restore", Command::Restore, {Option::BackupList}},
        {"keep", Command::Keep, {}},
        {"lists", Command::ListsUpdate, {}},
    }};
    return table;
}

struct OptionEntry {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array<OptionEntry, 4> kOptions{{{"--browser", Option::Browser, true},
                                              {"--domain", Option::Domain, true},
                                              {"--list", Option::BackupList, false},
                                              {"--dry-run", Option::DryRun, false}}};

// The browser as the browsers' table names it, whatever the letter case given: every name the
// stores command prints, and those the guard names.
std::string knownBrowser(const std::string& given) {
    std::string names;
    for (const auto& browser : platformBrowsers()) {
        if (equalsIgnoringCase(browser.name, given)) return browser.name;
        names += (names.empty() ? "" : ", ") + browser.name;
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
                option(arg);
            } else if (!parsed_.command) {
                command(arg);
            } else {
                operands_.push_back(arg);
            }
        }
        if (parsed_.help || parsed_.version) return parsed_;
        if (!parsed_.command) throw UsageError("No command given.");
        for (const auto& [option, given] : given_) {
            if (std::find(commandEntry_->options.begin(), commandEntry_->options.end(), option) == commandEntry_->options.end())
                throw UsageError(std::string(given) + " is not an option of " + std::string(commandEntry_->name) + ".");
        }
        takeOperands();
        return parsed_;
    }

private:
    void command(const std::string& name) {
        for (const auto& known : commands()) {
            if (known.name == name) {
                parsed_.command = known.command;
                commandEntry_ = &known;
                return;
            }
        }
        throw UsageError("Unknown command \"" + name + "\".");
    }

    // The words after the command: what the command acts on.
    void takeOperands() {
        std::size_t used = 0;
        switch (*parsed_.command) {
            case Command::Keep:
                used = keepOperands();
                break;
            case Command::Restore:
                used = restoreOperands();
                break;
            case Command::ListsUpdate:
                if (operands_.empty() || operands_[0] != "update") throw UsageError("lists needs update.");
                used = 1;
                break;
            case Command::Stores:
            case Command::List:
            case Command::Analyse:
            case Command::Clean:
                break;
        }
        if (used < operands_.size()) throw UsageError("Unexpected argument \"" + operands_[used] + "\".");
    }

    std::size_t keepOperands() {
        if (operands_.empty()) throw UsageError("keep needs add, remove or list.");
        const std::string& action = operands_[0];
        if (action == "list") {
            parsed_.keepAction = KeepAction::List;
            return 1;
        }
        if (action != "add" && action != "remove")
            throw UsageError("keep needs add, remove or list, not \"" + action + "\".");
        parsed_.keepAction = action == "add" ? KeepAction::Add : KeepAction::Remove;
        if (operands_.size() < 2) throw UsageError("keep " + action + " needs a domain, such as example.com.");
        for (std::size_t i = 1; i < operands_.size(); ++i) {
            auto domain = keptDomainOf(operands_[i]);
            if (!domain) throw UsageError("\"" + operands_[i] + "\" is no domain name, such as example.com.");
            parsed_.keepDomains.push_back(std::move(*domain));
        }
        return operands_.size();
    }

    std::size_t restoreOperands() {
        if (parsed_.listBackups) return 0;
        if (operands_.empty()) throw UsageError("restore needs a backup's id, or --list to list the backups.");
        if (!isBackupId(operands_[0]))
            throw UsageError("\"" + operands_[0] + "\" is no backup id; 'crumbwarden-cli restore --list' lists them.");
        parsed_.backupId = operands_[0];
        return 1;
    }

    void option(const std::string& arg) {
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto known = std::find_if(kOptions.begin(), kOptions.end(),
                                       [&](const OptionEntry& option) { return option.name == name; });
        if (known == kOptions.end()) throw UsageError("Unknown option \"" + name + "\".");
        for (const auto& [option, given] : given_)
            if (option == known->option) throw UsageError(name + " is given twice.");
        given_.emplace_back(known->option, known->name);
        if (!known->takesValue) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value.");
            if (known->option == Option::BackupList) parsed_.listBackups = true;
            if (known->option == Option::DryRun) parsed_.dryRun = true;
            return;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (next_ < args_.size()) {
            value = args_[next_++];
        } else {
            throw UsageError(name + " needs a value.");
        }
        if (known->option == Option::Browser) parsed_.browser = knownBrowser(value);
        if (known->option == Option::Domain) parsed_.domain = domainArgument(value);
    }

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    Arguments parsed_;
    const CommandEntry* commandEntry_ = nullptr;
    std::vector<std::pair<Option, std::string_view>> given_;
    std::vector<std::string> operands_;
};

}  // namespace

Arguments parseArguments(const std::vector<std::string>& args) { return Parser(args).parse(); }

}  // namespace cw::cli
