#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/BrowsingHistory.h"
#include "analysis/TrackerLists.h"
#include "analysis/VerdictSource.h"

namespace cw {

// Judges cookies by the tracker lists, on this machine, with no network. The lists are made for
// requests a page makes to other sites, and some name sites people sign in to; so a record is
// tracking only when
//   - it is partitioned (kept for a third-party context) under another site than its own, and any
//     list names its domain, or
//   - its site is not one the profile's history shows being visited, and a filter list's plain
//     host rule ("||host^") names its domain, or
//   - its site is not visited, the history is readable and holds visits (so it proves the user
//     never goes there), and Privacy Badger blocks it or a filter list's host rule limited to
//     third parties ("||host^$third-party") names it.
// Beside those, a record of any site, visited or not, is tracking when its name is one that cookie
// databases and ad blockers' cookie rules agree is first-party analytics or advertising (the
// Google Analytics "_ga"), unless it looks like a sign-in or the site is the vendor's own or a known
// exception (CookieNameRules). Every other record is Unknown: no list says a domain is safe. Each
// record's reason says why.
class TrackerListSource : public VerdictSource {
public:
    // The lists and the histories are read when the first batch comes, on the worker's thread.
    TrackerListSource(std::string shippedFolder, std::string cacheFolder, std::vector<StoreLocation> stores);
    // With lists already read (tests, benchmarks).
    TrackerListSource(TrackerLists lists, std::vector<StoreLocation> stores);

    bool judge(std::span<const std::string_view> domains, CookieTable& table, std::int32_t& trackingCount,
               const PhaseCallbacks& callbacks) override;

private:
    // The history of the store's profile, read when first needed; null for a record without a store.
    const VisitedSites* historyOf(std::optional<StoreIndex> store);
    void judgeDomain(std::string_view domain, CookieTable& table, std::int32_t& trackingCount);

    std::string shippedFolder_;
    std::string cacheFolder_;
    std::optional<TrackerLists> lists_;
    std::vector<StoreLocation> stores_;
    std::vector<std::unique_ptr<VisitedSites>> histories_;
};

}  // namespace cw
