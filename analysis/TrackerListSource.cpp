#include "analysis/TrackerListSource.h"

#include "analysis/ApplyAnalysisResponse.h"
#include "analysis/PublicSuffixes.h"

namespace cw {
namespace {

// The entry that names a domain, and the list it is from, for the reason shown.
struct Listing {
    std::string_view list;
    std::string_view entry;

    explicit operator bool() const { return !entry.empty(); }
    std::string text() const { return std::string(list) + ": " + std::string(entry); }
};

Listing listing(std::string_view list, std::optional<std::string_view> entry) {
    return entry ? Listing{list, *entry} : Listing{};
}

Listing firstOf(std::initializer_list<Listing> listings) {
    for (const auto& found : listings)
        if (found) return found;
    return {};
}

// The records of a domain that got one verdict with one reason.
struct Group {
    Severity severity;
    std::string reason;
    std::vector<RecordId> ids;
};

void addTo(std::vector<Group>& groups, Severity severity, std::string reason, RecordId id) {
    for (auto& group : groups)
        if (group.severity == severity && group.reason == reason) {
            group.ids.push_back(id);
            return;
        }
    groups.push_back({severity, std::move(reason), {id}});
}

}  // namespace

TrackerListSource::TrackerListSource(std::string shippedFolder, std::string cacheFolder,
                                     std::vector<StoreLocation> stores)
    : shippedFolder_(std::move(shippedFolder)), cacheFolder_(std::move(cacheFolder)), stores_(std::move(stores)) {}

TrackerListSource::TrackerListSource(TrackerLists lists, std::vector<StoreLocation> stores)
    : lists_(std::move(lists)), stores_(std::move(stores)) {}

bool TrackerListSource::judge(std::span<const std::string_view> domains, CookieTable& table,
                              std::int32_t& trackingCount, const PhaseCallbacks& callbacks) {
    if (!lists_) lists_ = loadTrackerLists(shippedFolder_, cacheFolder_);
    for (const auto domain : domains) {
        if (callbacks.isCancelled()) return false;
        judgeDomain(domain, table, trackingCount);
    }
    return true;
}

const VisitedSites* TrackerListSource::historyOf(std::optional<StoreIndex> store) {
    if (!store || *store >= stores_.size()) return nullptr;
    if (histories_.size() < stores_.size()) histories_.resize(stores_.size());
    auto& history = histories_[*store];
    if (!history) history = std::make_unique<VisitedSites>(readProfileHistory(stores_[*store]));
    return history.get();
}

void TrackerListSource::judgeDomain(std::string_view domain, CookieTable& table, std::int32_t& trackingCount) {
    const auto ids = table.recordsOfDomain(domain);
    if (ids.empty()) return;
    const auto& lists = *lists_;
    const auto host = normalisedDomain(domain);
    const auto hostRule = firstOf({listing("EasyPrivacy", lists.easyPrivacy.trackerEntry(host)),
                                   listing("EasyList", lists.easyList.trackerEntry(host))});
    const auto badger = listing("Privacy Badger", lists.privacyBadger.block.entryNaming(host));
    const auto thirdParty = firstOf({hostRule, listing("EasyPrivacy", lists.easyPrivacy.thirdPartyEntry(host)),
                                     listing("EasyList", lists.easyList.thirdPartyEntry(host)), badger,
                                     listing("Privacy Badger", lists.privacyBadger.cookieblock.entryNaming(host))});
    if (!thirdParty) {
        table.setVerdict(ids, Severity::Unknown, verdictText(Severity::Unknown));
        return;
    }

    const std::string site(PublicSuffixes::instance().registrableDomain(host));
    std::vector<Group> groups;
    for (const RecordId id : ids) {
        const VisitedSites* history = historyOf(table.storeIndexOf(id));
        const bool visited = history != nullptr && history->contains(site);
        if (table.isPartitioned(id))
            addTo(groups, Severity::Tracking, thirdParty.text() + ", set by another site", id);
        else if (!visited && hostRule)
            addTo(groups, Severity::Tracking, hostRule.text(), id);
        else if (!visited && badger && history != nullptr && history->holdsVisits())
            addTo(groups, Severity::Tracking, badger.text() + ", never visited", id);
        else if (visited && (hostRule || badger))
            addTo(groups, Severity::Unknown, "listed, but you visit " + site, id);
        else if (badger)
            addTo(groups, Severity::Unknown, badger.text() + ", but no history shows whether you visit it", id);
        else
            addTo(groups, Severity::Unknown, thirdParty.text() + ", only where another site sets it", id);
    }
    for (const auto& group : groups) {
        table.setVerdict(group.ids, group.severity, verdictText(group.severity));
        table.setReason(group.ids, group.reason);
        if (group.severity == Severity::Tracking) trackingCount += static_cast<std::int32_t>(group.ids.size());
    }
}

}  // namespace cw
