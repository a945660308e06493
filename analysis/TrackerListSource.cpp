#include "analysis/TrackerListSource.h"

#include "analysis/ApplyAnalysisResponse.h"
#include "analysis/PartitionSite.h"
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

void addTo(std::vector<Group>& groups, Severity severity, std::string_view reason, RecordId id) {
    for (auto& group : groups)
        if (group.severity == severity && group.reason == reason) {
            group.ids.push_back(id);
            return;
        }
    groups.push_back({severity, std::string(reason), {id}});
}

// Whether a partitioned row was set under another site than its own: a site's own row partitioned
// under itself (linkedin.com's under https://linkedin.com) is first-party.
bool isSetByAnotherSite(const CookieTable& table, RecordId id, const std::string& site) {
    const auto partition = table.partitionOf(id);
    if (partition.empty()) return false;
    const auto host = partitionHost(partition);
    return host.empty() || PublicSuffixes::instance().registrableDomain(host) != site;
}

// A record's verdict by the domain rules, and why.
struct Verdict {
    Severity severity;
    std::string reason;
};

// unvisitedRule is a rule that names a tracker only where it is not the site visited (Privacy
// Badger's, a filter list's "$third-party" host rule): it judges a first-party row only when the
// history proves the user never visits the site, since those lists also name sites people sign in to.
Verdict domainVerdict(const VisitedSites* history, bool setByAnotherSite, const Listing& thirdParty,
                      const Listing& hostRule, const Listing& unvisitedRule, const std::string& site) {
    const bool visited = history != nullptr && history->contains(site);
    if (setByAnotherSite) return {Severity::Tracking, thirdParty.text() + ", set by another site"};
    if (!visited && hostRule) return {Severity::Tracking, hostRule.text()};
    if (!visited && unvisitedRule && history != nullptr && history->holdsVisits())
        return {Severity::Tracking, unvisitedRule.text() + ", never visited"};
    if (visited && (hostRule || unvisitedRule)) return {Severity::Unknown, "listed, but you visit " + site};
    if (unvisitedRule)
        return {Severity::Unknown, unvisitedRule.text() + ", but no history shows whether you visit it"};
    return {Severity::Unknown, thirdParty.text() + ", only where another site sets it"};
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
    const auto unvisitedRule = firstOf({listing("EasyPrivacy", lists.easyPrivacy.thirdPartyHostEntry(host)),
                                        listing("EasyList", lists.easyList.thirdPartyHostEntry(host)),
                                        listing("Privacy Badger", lists.privacyBadger.block.entryNaming(host))});
    const auto thirdParty = firstOf({hostRule, listing("EasyPrivacy", lists.easyPrivacy.thirdPartyEntry(host)),
                                     listing("EasyList", lists.easyList.thirdPartyEntry(host)), unvisitedRule,
                                     listing("Privacy Badger", lists.privacyBadger.cookieblock.entryNaming(host))});

    // The site is looked up when a rule needs it: most domains are neither listed nor hold a listed name.
    std::optional<std::string> site;
    const auto siteOfDomain = [&]() -> const std::string& {
        if (!site) site = std::string(PublicSuffixes::instance().registrableDomain(host));
        return *site;
    };
    const std::function<CookieSite()> cookieSite = [&] {
        const auto& domainSite = siteOfDomain();
        return CookieSite{domainSite, std::string_view(domainSite).substr(0, domainSite.find('.'))};
    };
    std::vector<Group> groups;
    std::vector<RecordId> unknown;
    for (const RecordId id : ids) {
        Verdict verdict{Severity::Unknown, {}};
        if (thirdParty)
            verdict = domainVerdict(historyOf(table.storeIndexOf(id)), isSetByAnotherSite(table, id, siteOfDomain()),
                                    thirdParty, hostRule, unvisitedRule, siteOfDomain());
        // A cookie the domain rules leave unjudged may still be a tracker by its name, on any site.
        if (verdict.severity != Severity::Tracking)
            if (const auto* entry = lists.cookieNames.trackerNaming(table.nameOf(id), cookieSite)) {
                addTo(groups, Severity::Tracking, entry->reason, id);
                continue;
            }
        if (verdict.reason.empty())
            unknown.push_back(id);
        else
            addTo(groups, verdict.severity, verdict.reason, id);
    }
    // Most records of an unlisted domain get no reason: no list says anything of them.
    table.setVerdict(unknown, Severity::Unknown, verdictText(Severity::Unknown));
    for (const auto& group : groups) {
        table.setVerdict(group.ids, group.severity, verdictText(group.severity));
        table.setReason(group.ids, group.reason);
        if (group.severity == Severity::Tracking) trackingCount += static_cast<std::int32_t>(group.ids.size());
    }
}

}  // namespace cw
