/*
 * Runs lists update: it refreshes every tracker list now and reports each outcome on out, or as
 * one JSON document. Interrupts are caught before the fetch starts, and the refresh is asked to
 * stop when one comes. A run that was stopped is reported as Interrupted, whatever each list's
 * outcome was. The run is Failed when no list can be fetched or when any list's copy could not be
 * stored.
 */
#include "cli/ListsCommand.h"

#include <array>
#include <chrono>

#include "analysis/ListRefresh.h"
#include "cli/CliSettings.h"
#include "cli/Interrupts.h"
#include "cli/JsonOutput.h"
#include "cli/UsageError.h"
#include "platform/CurlHttpClient.h"

namespace cw::cli {

std::span<const UsageLine> ListsCommand::usageLines() const {
    static constexpr std::array kUsageLines{UsageLine{"update", "fetches fresh copies of the tracker lists now"}};
    return kUsageLines;
}

std::size_t ListsCommand::takeArguments(const GivenOptions& /*options*/, const std::vector<std::string>& operands) {
    // Any first operand other than "update" is a usage error, and exactly one operand is used.
    if (operands.empty() || operands[0] != "update") throw UsageError("lists needs update.");
    return 1;
}

ExitCode ListsCommand::run(const Console& console) {
    std::ostream& out = console.out;
    std::ostream& err = console.err;
    const Settings settings = commandLineSettings();
    catchInterrupts();
    const auto http = makeCurlHttpClient(HttpClientRole::UpdateDialog, settings);
    // Asked for now: a copy refreshed within the week is fetched again.
    const auto outcomes = refreshFilterLists(
        *http, settings, [] { return interrupted(); }, std::chrono::hours(0));
    // This is checked before the outcomes, so a stopped run reports Interrupted even if some lists
    // were stored.
    if (interrupted()) {
        err << "The refresh was stopped; the lists there still serve.\n";
        return ExitCode::Interrupted;
    }
    // No outcomes at all means no list had an address to fetch from, which is reported as a
    // failure rather than as success.
    if (outcomes.empty()) {
        err << "The tracker lists cannot be refreshed: this build gives no address to fetch them from.\n";
        return ExitCode::Failed;
    }
    bool failed = false;
    auto documents = nlohmann::json::array();
    for (const auto& outcome : outcomes) {
        // One list that fails does not stop the others. Its failure sentence goes to err, and the
        // run ends Failed.
        if (!outcome.stored) {
            failed = true;
            err << outcome.failure << " The copy there still serves.\n";
        } else if (!console.json) {
            out << outcome.name << ": a fresh copy is stored in \"" << settings.trackerListsCacheFolder << "\".\n";
        }
        documents.push_back({{"name", outcome.name},
                             {"url", outcome.url},
                             {"updated", outcome.stored},
                             {"failure", outcome.stored ? nlohmann::json() : nlohmann::json(outcome.failure)}});
    }
    // The JSON document is written only once, after every outcome is known, so out holds a single
    // document.
    if (console.json) printJson(out, {{"lists", documents}});
    return failed ? ExitCode::Failed : ExitCode::Done;
}

}  // namespace cw::cli
