/*
 * Carries out keep add, remove and list against the keep list file at its default path.
 * takeArguments parses and checks every operand before run touches the file. run then either loads
 * the list and prints it, or edits it in one pass and collects one sentence per domain. Those
 * sentences are printed only after the edit returns, or, with --json, the edited list is printed
 * instead.
 */
#include "cli/KeepCommand.h"

#include <array>

#include "cli/JsonOutput.h"
#include "cli/UsageError.h"
#include "removal/KeepList.h"
#include "removal/KeepListFile.h"

namespace cw::cli {
namespace {

// Where a domain the list does not name itself stays covered by a parent it names.
std::string coveredBy(const KeepList& list, const std::string& domain) {
    // Gives an empty string when no entry covers the domain, so a caller can append the result
    // unconditionally.
    const auto entry = list.entryCovering(domain);
    return entry ? " Its cookies stay kept: the keep list holds " + *entry + "." : "";
}

std::string addDomain(KeepList& list, const std::string& domain) {
    if (const auto entry = list.entryCovering(domain); entry && *entry != domain)
        return domain + " is kept already: the keep list holds " + *entry + ".";
    if (!list.add(domain)) return domain + " is on the keep list already.";
    return domain + " is on the keep list now.";
}

std::string removeDomain(KeepList& list, const std::string& domain) {
    // After a removal, or when the domain was never listed, the domain may still be covered by a
    // parent entry, and the appended sentence says so.
    if (!list.remove(domain)) return domain + " is not on the keep list." + coveredBy(list, domain);
    return domain + " is off the keep list now." + coveredBy(list, domain);
}

void printList(const KeepList& list, bool json, std::ostream& out) {
    const auto domains = list.domains();
    if (json) {
        // JSON also reports how many lines of the file were skipped, so a script can detect
        // entries that were not understood.
        printJson(out, {{"keep", domains}, {"skippedLines", list.skippedLines()}});
    } else if (domains.empty()) {
        out << "The keep list is empty\n";
    } else {
        for (const auto& domain : domains) out << domain << '\n';
    }
}

}  // namespace

std::span<const UsageLine> KeepCommand::usageLines() const {
    static constexpr std::array kUsageLines{
        UsageLine{"list", "the sites whose cookies are never removed"},
        UsageLine{"add DOMAIN...", "keeps the cookies of DOMAIN and its subdomains"},
        UsageLine{"remove DOMAIN...", "takes DOMAIN off the keep list"}};
    return kUsageLines;
}

// Returns how many operands it used. Every domain is checked here, so one bad operand stops the
// run before the file is opened.
std::size_t KeepCommand::takeArguments(const GivenOptions& /*options*/, const std::vector<std::string>& operands) {
    if (operands.empty()) throw UsageError("keep needs add, remove or list.");
    const std::string& action = operands[0];
    if (action == "list") {
        action_ = Action::List;
        return 1;
    }
    if (action != "add" && action != "remove")
        throw UsageError("keep needs add, remove or list, not \"" + action + "\".");
    action_ = action == "add" ? Action::Add : Action::Remove;
    if (operands.size() < 2) throw UsageError("keep " + action + " needs a domain, such as example.com.");
    for (std::size_t i = 1; i < operands.size(); ++i) {
        // keptDomainOf gives the domain in the form the keep list writes, or nothing when the
        // operand is no domain name.
        auto domain = keptDomainOf(operands[i]);
        if (!domain) throw UsageError("\"" + operands[i] + "\" is no domain name, such as example.com.");
        domains_.push_back(std::move(*domain));
    }
    return operands.size();
}

ExitCode KeepCommand::run(const Console& console) {
    const auto path = defaultKeepListPath();
    const auto reportSkipped = [&](const KeepList& list) {
        if (const auto notice = skippedLinesNotice(path, list); !notice.empty()) console.err << notice << '\n';
    };
    if (action_ == Action::List) {
        const KeepList list = loadKeepList(path);
        reportSkipped(list);
        printList(list, console.json, console.out);
        return ExitCode::Done;
    }
    std::vector<std::string> sentences;
    // The lambda edits the list editKeepListFile loaded, and the list it returns is the edited
    // one. The sentences are gathered here and printed only after the edit.
    const KeepList list = editKeepListFile(path, [&](KeepList& edited) {
        reportSkipped(edited);
        for (const auto& domain : domains_)
            sentences.push_back(action_ == Action::Add ? addDomain(edited, domain) : removeDomain(edited, domain));
    });
    if (console.json) {
        // With --json, the whole list as it now stands is printed, not the per-domain sentences.
        printList(list, true, console.out);
    } else {
        for (const auto& sentence : sentences) console.out << sentence << '\n';
    }
    return ExitCode::Done;
}

}  // namespace cw::cli
