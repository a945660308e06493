/*
 * Prints the analyse command's verdicts per cookie domain, either as JSON or as a text table.
 * domainVerdicts walks the table's domains in the order they were listed. It groups each domain's
 * records by severity and reason, counting the cookies in each group. It then orders all groups by
 * severity. useCookies renders that list and writes nothing to the table.
 */
#include "cli/AnalyseCommand.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cli/CookieRows.h"
#include "cli/JsonOutput.h"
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
        // Keyed by severity and reason, so equal verdicts merge into one counted group. For
        // example, three Tracking cookies with one reason and one Safe cookie give two groups,
        // with counts 3 and 1.
        std::map<std::tuple<Severity, std::string>, std::size_t> groups;
        for (const RecordId id : table.recordsOfDomain(domains[i])) {
            const CookieRecord record = table.record(id);
            // A record with an empty reason is grouped and shown by its information text instead.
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

std::span<const UsageLine> AnalyseCommand::usageLines() const {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::array kUsageLines{UsageLine{"", "every cookie domain's verdict: tracking, safe or unknown"}};
    return kUsageLines;
}

ExitCode AnalyseCommand::useCookies(CookieTable& table, const Settings& settings, const Console& console) {
    const auto verdicts = domainVerdicts(table);
    if (console.json) {
        auto list = nlohmann::json::array();
        for (const auto& verdict : verdicts)
            list.push_back({{"domain", verdict.domain},
                            {"verdict", verdictName(verdict.severity)},
                            {"cookies", verdict.cookies},
                            {"reason", verdict.reason}});
        // "lists" when no analysis service URL is set, otherwise "service".
        printJson(console.out,
                  {{"source", settings.analysisServiceUrl.empty() ? "lists" : "service"}, {"domains", list}});
    } else if (verdicts.empty()) {
        // Only text output has this message; JSON prints an empty domains list instead.
        console.out << "Cookies not found\n";
    } else {
        std::vector<std::vector<std::string>> rows;
        for (const auto& verdict : verdicts)
            rows.push_back(
                {verdict.domain, verdictName(verdict.severity), std::to_string(verdict.cookies), verdict.reason});
        printTable(console.out, {"DOMAIN", "VERDICT", "COOKIES", "REASON"}, rows);
    }
    // Done is returned even when no cookies were found.
    return ExitCode::Done;
}

}  // namespace cw::cli
