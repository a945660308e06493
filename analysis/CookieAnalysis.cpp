/*
 * Lists the table's domains, builds the verdict source the settings choose, and feeds it the
 * domains in batches of up to 100. Progress is reported for each domain, and the source writes the
 * verdicts and the tracking count. Cancellation is checked before and after each report. An
 * exception becomes a Failed result unless the caller has cancelled.
 */
#include "analysis/CookieAnalysis.h"

#include <exception>

#include <string_view>
#include <vector>

#include "analysis/VerdictSource.h"
#include "inventory/DomainList.h"

namespace cw {

namespace {

constexpr std::size_t kBatchSize = 100;

// Hands every batch to the source; false when the run was cancelled.
bool judgeBatches(const DomainList& domains, CookieTable& table, VerdictSource& source,
                  const PhaseCallbacks& callbacks, std::int32_t& trackingCount) {
    const auto count = domains.count();
    std::vector<std::string_view> batch;
    for (std::size_t i = 0; i < count; ++i) {
        if (callbacks.isCancelled()) return false;
        batch.push_back(domains[i]);
        callbacks.report(i, count);
        if (callbacks.isCancelled()) return false;
        // Example: with 230 domains, batches of 100, 100 and 30 are judged, at i = 99, 199 and
        // 229.
        if (batch.size() < kBatchSize && i + 1 != count) continue;

        if (!source.judge(batch, table, trackingCount, callbacks)) return false;
        batch.clear();
    }
    return true;
}

}  // namespace

AnalysisResult analyseCookies(CookieTable& table, HttpClient& http, const Settings& config,
                              const PhaseCallbacks& callbacks) {
    AnalysisResult result;
    try {
        DomainList domains;
        table.listDomains(domains);
        const auto source = makeVerdictSource(config, http, table);
        if (!judgeBatches(domains, table, *source, callbacks, result.trackingCount))
            result.outcome = PhaseOutcome::Cancelled;
    } catch (const std::exception& error) {
        // A request abandoned because the caller cancelled is no failure to report.
        result.outcome = callbacks.isCancelled() ? PhaseOutcome::Cancelled : PhaseOutcome::Failed;
        // The message is kept even for a cancel, and trackingCount keeps what the batches before
        // the exception counted.
        result.failure = error.what();
    }
    return result;
}

}  // namespace cw
