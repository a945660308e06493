/*
 * Picks the verdict source for a run: a non-empty service URL selects the reputation service,
 * otherwise lists read from the configured folders for the table's stores.
 */
#include "analysis/VerdictSource.h"

#include "analysis/ReputationService.h"
#include "analysis/TrackerListSource.h"

namespace cw {

std::unique_ptr<VerdictSource> makeVerdictSource(const Settings& config, HttpClient& http, const CookieTable& table) {
    if (!config.analysisServiceUrl.empty()) return std::make_unique<ReputationService>(config, http);
    return std::make_unique<TrackerListSource>(config.trackerListsFolder, config.trackerListsCacheFolder,
                                               table.stores());
}

}  // namespace cw
