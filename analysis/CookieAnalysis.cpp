#include "analysis/CookieAnalysis.h"

#include <exception>

#include "analysis/ApplyAnalysisResponse.h"
#include "analysis/RequestDocument.h"
#include "inventory/DomainList.h"

namespace cw {

namespace {

constexpr std::size_t kBatchSize = 100;

// Sends every batch; false when the run was cancelled.
bool sendBatches(const DomainList& domains, CookieTable& table, HttpClient& http, const Settings& config,
                 const PhaseCallbacks& callbacks, std::int32_t& trackingCount) {
    RequestDocument document(config.signaturePrefix, config.signatureSuffix);
    const auto count = domains.count();
    const HttpCancelCheck cancelled = [&callbacks] { return callbacks.isCancelled(); };
    document.begin();
    std::size_t inBatch = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (callbacks.isCancelled()) return false;
        // A domain the document cannot carry is not asked about: its records stay not analysed.
        if (document.addDomain(domains[i])) ++inBatch;
        callbacks.report(i, count);
        if (callbacks.isCancelled()) return false;
        if (inBatch == 0 || (inBatch < kBatchSize && i + 1 != count)) continue;

        inBatch = 0;
        document.finish();
        const auto answer = http.post(config.analysisServiceUrl, document.body(), cancelled);
        if (!callbacks.wait(std::chrono::milliseconds(config.analysisPauseMs))) return false;
        applyAnalysisResponse(answer, table, trackingCount);
        document.begin();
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
        if (!sendBatches(domains, table, http, config, callbacks, result.trackingCount))
            result.outcome = PhaseOutcome::Cancelled;
    } catch (const std::exception& error) {
        // A request abandoned because the caller cancelled is no failure to report.
        result.outcome = callbacks.isCancelled() ? PhaseOutcome::Cancelled : PhaseOutcome::Failed;
        result.failure = error.what();
    }
    return result;
}

}  // namespace cw
