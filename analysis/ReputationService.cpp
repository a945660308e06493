#include "analysis/ReputationService.h"

#include <chrono>

#include "analysis/ApplyAnalysisResponse.h"

namespace cw {

ReputationService::ReputationService(const Settings& config, HttpClient& http)
    : config_(config), http_(http), document_(config.signaturePrefix, config.signatureSuffix) {}

bool ReputationService::judge(std::span<const std::string_view> domains, CookieTable& table,
                              std::int32_t& trackingCount, const PhaseCallbacks& callbacks) {
    document_.begin();
    // A domain the document cannot carry is not asked about: its records stay not analysed.
    bool carried = false;
    for (const auto domain : domains) carried = document_.addDomain(domain) || carried;
    if (!carried) return true;
    document_.finish();
    const auto answer =
        http_.post(config_.analysisServiceUrl, document_.body(), [&callbacks] { return callbacks.isCancelled(); });
    if (!callbacks.wait(std::chrono::milliseconds(config_.analysisPauseMs))) return false;
    applyAnalysisResponse(answer, table, trackingCount);
    return true;
}

}  // namespace cw
