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

std::string addDomain(KeepList& list, const std::string& domain) {
    if (const auto entry = list.entryCovering(domain); entry && *entry != domain)
        return domain + " is kept already: the keep list holds " + *entry + ".";
    if (!list.add(domain)) return domain + " is on the keep list already.";
    return domain + " is on the keep list now.";
}

std::string removeDomain(KeepList& list, const std::string& domain) {
    if (!list.remove(domain)) return domain + " is not on the keep list." + coveredBy(list, domain);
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
    const auto reportSkipped = [&](const KeepList& list) {
        if (const auto notice = skippedLinesNotice(path, list); !notice.empty()) err << notice << '\n';
    };
    if (*args.keepAction == KeepAction::List) {
        const KeepList list = loadKeepList(path);
        reportSkipped(list);
        printList(list, args.json, out);
        return ExitCode::Done;
    }
    std::vector<std::string> sentences;
    const KeepList list = editKeepListFile(path, [&](KeepList& edited) {
        reportSkipped(edited);
        for (const auto& domain : args.keepDomains)
            sentences.push_back(*args.keepAction == KeepAction::Add ? addDomain(edited, domain)
                                                                    : removeDomain(edited, domain));
    });
    if (args.json) {
        printList(list, true, out);
    } else {
        for (const auto& sentence : sentences) out << sentence << '\n';
    }
    return ExitCode::Done;
}

}  // namespace cw::cli
