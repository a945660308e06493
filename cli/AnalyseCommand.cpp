// analyse: every cookie domain's verdict, as the window's analysis gives it; nothing is written.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cli/CliSettings.h"
#include "cli/Commands.h"
#include "cli/CookieRows.h"
#include "cli/JsonOutput.h"
#include "cli/JudgedCookies.h"
#include "cli/TextTable.h"
#include "inventory/DomainList.h"

namespace cw::cli {
namespace {

// The cookies of one domain that share a verdict and its reason: a domain's cookies can differ (a
// partitioned one, another profile's history).
struct DomainVerdict {
    std::string domain;
    Severity severity = Severity::NotAnalysed;
    std::string reason;
    std::size_t cookies = 0;
};

std::vector<DomainVerdict> domainVerdicts(CookieTable& table) {
    DomainList domains;
    table.listDomains(domains);
    std::vector<DomainVerdict> verdicts;
    for (std::size_t i = 0; i < domains.count(); ++i) {
        std::map<std::tuple<Severity, std::string>, std::size_t> groups;
        for (const RecordId id : table.recordsOfDomain(domains[i])) {
            const CookieRecord record = table.record(id);
            ++groups[{record.severity, record.reason.empty() ? record.information : record.reason}];
        }
        for (const auto& [key, count] : groups)
            verdicts.push_back({std::string(domains[i]), std::get<0>(key), std::get<1>(key), count});
    }
    // Tracking first, then safe, unknown and unanalysed; each in the order the domains were read.
    std::stable_sort(verdicts.begin(), verdicts.end(),
                     [](const DomainVerdict& a, const DomainVerdict& b) { return a.severity > b.severity; });
    return verdicts;
}

}  // namespace

ExitCode runAnalyseCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    const Settings settings = commandLineSettings();
    auto judged = readAndJudgeCookies(settings, err);
    // What was judged before a failure or Ctrl-C is printed all the same.
    if (!judged.inventory || judged.inventory->cancelled) return judged.status;

    const auto verdicts = domainVerdicts(judged.inventory->table);
    if (args.json) {
        auto list = nlohmann::json::array();
        for (const auto& verdict : verdicts)
            list.push_back({{"domain", verdict.domain},
                            {"verdict", verdictName(verdict.severity)},
                            {"cookies", verdict.cookies},
                            {"reason", verdict.reason}});
        printJson(out, {{"source", settings.analysisServiceUrl.empty() ? "lists" : "service"}, {"domains", list}});
    } else if (verdicts.empty()) {
        out << "Cookies not found\n";
    } else {
        std::vector<std::vector<std::string>> rows;
        for (const auto& verdict : verdicts)
            rows.push_back(
                {verdict.domain, verdictName(verdict.severity), std::to_string(verdict.cookies), verdict.reason});
        printTable(out, {"DOMAIN", "VERDICT", "COOKIES", "REASON"}, rows);
    }
    return judged.status;
}

}  // namespace cw::cli
