// keep add|remove|list: the sites whose cookies the removal never takes.
#include <string>

#include "cli/Commands.h"
#include "cli/JsonOutput.h"
#include "removal/KeepListFile.h"

namespace cw::cli {
namespace {

// Where a domain the list does not name itself stays covered by a parent it names.
std::string coveredBy(const KeepList& list, const std::string& domain) {
    const auto entry = list.entryCovering(domain);
    return entry ? " Its cookies stay kept: the keep list holds " + *entry + "." : "";
}

std::string addDomain(KeepList& list, const std::string& domain, bool& changed) {
    if (const auto entry = list.entryCovering(domain); entry && *entry != domain)
        return domain + " is kept already: the keep list holds " + *entry + ".";
    if (!list.add(domain)) return domain + " is on the keep list already.";
    changed = true;
    return domain + " is on the keep list now.";
}

std::string removeDomain(KeepList& list, const std::string& domain, bool& changed) {
    if (!list.remove(domain)) return domain + " is not on the keep list." + coveredBy(list, domain);
    changed = true;
    return domain + " is off the keep list now." + coveredBy(list, domain);
}

void printList(const KeepList& list, bool json, std::ostream& out) {
    const auto domains = list.domains();
    if (json) {
        printJson(out, {{"keep", domains}, {"skippedLines", list.skippedLines()}});
    } else if (domains.empty()) {
        out << "The keep list is empty\n";
    } else {
        for (const auto& domain : domains) out << domain << '\n';
    }
}

}  // namespace

ExitCode runKeepCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto path = defaultKeepListPath();
    KeepList list = loadKeepList(path);
    if (list.skippedLines() > 0)
        err << (list.skippedLines() == 1 ? "1 line of \"" + path + "\" names no domain and is skipped.\n"
                                         : std::to_string(list.skippedLines()) + " lines of \"" + path +
                                               "\" name no domain and are skipped.\n");
    if (*args.keepAction == KeepAction::List) {
        printList(list, args.json, out);
        return ExitCode::Done;
    }
    bool changed = false;
    std::vector<std::string> sentences;
    for (const auto& domain : args.keepDomains)
        sentences.push_back(*args.keepAction == KeepAction::Add ? addDomain(list, domain, changed)
                                                                : removeDomain(list, domain, changed));
    if (changed) saveKeepList(path, list);
    if (args.json) {
        printList(list, true, out);
    } else {
        for (const auto& sentence : sentences) out << sentence << '\n';
    }
    return ExitCode::Done;
}

}  // namespace cw::cli
