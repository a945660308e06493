#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/AdblockHostRules.h"
#include "analysis/BrowsingHistory.h"
#include "analysis/PartitionSite.h"
#include "analysis/PrivacyBadgerSeed.h"
#include "analysis/TrackerListSource.h"
#include "support/BrowserHistories.h"
#include "support/TableRecords.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using test::ChromiumVisit;
using test::FirefoxVisit;

const std::string kEasyPrivacy = R"([Adblock Plus 1.1]
! Title: EasyPrivacy
! Last modified: 16 Dec 2025 10:22 UTC
||adnxs.com^
||scorecardresearch.com^$third-party
||sentry.io^$third-party
@@||docs.sentry.io^$third-party
||co.uk^
||fcmatch.news.example^
||10.0.1.1^
||tags.news.example^$script,third-party
||criteo.com^$script,third-party
||firstparty.example^$~third-party
||popup.example^$popup
@@||safe.adnxs.com^
||pathonly.example/pixel.gif
||wild*.example^
##.ad-banner
not a rule at all
)";

const std::string kEasyList = "[Adblock Plus 2.0]\r\n! Version: 202512161022\r\n||doubleclick.net^\r\n";

const std::string kSeed = R"({"action_map": {
  "google.com": {"heuristicAction": "block"},
  "redirect.example": {"heuristicAction": "block"},
  "hidden.example": {"heuristicAction": "block"},
  "framed.example": {"heuristicAction": "block"},
  "framedlink.example": {"heuristicAction": "block"},
  "amazon.com": {"heuristicAction": "cookieblock"},
  "allowed.example": {"heuristicAction": "allow"},
  "com": {"heuristicAction": "block"},
  "odd.example": "block",
  "odder.example": {"heuristicAction": 7}
}, "version": 1})";

TEST(AdblockHostRulesTest, HostRulesAloneThirdPartyHostRulesAndRulesWithOtherOptionsAreKeptApart) {
    const auto rules = readAdblockHostRules(kEasyPrivacy);
    EXPECT_EQ(rules.lastModified, "16 Dec 2025 10:22 UTC");
    struct Case {
        const char* domain;
        const char* tracker;          // "||host^"; "" for none
        const char* thirdPartyHost;   // "||host^$third-party"; "" for none
        const char* thirdParty;       // any of them or one with other options; "" for none
    };
    const Case cases[] = {
        {"adnxs.com", "adnxs.com", "", "adnxs.com"},
        {"ib.adnxs.com", "adnxs.com", "", "adnxs.com"},
        {"notadnxs.com", "", "", ""},
        {"safe.adnxs.com", "", "", ""},
        {"deep.safe.adnxs.com", "", "", ""},
        {"sb.scorecardresearch.com", "", "scorecardresearch.com", "scorecardresearch.com"},
        {"o1.ingest.sentry.io", "", "sentry.io", "sentry.io"},
        {"docs.sentry.io", "", "", ""},
        {"dis.criteo.com", "", "", "criteo.com"},
        {"firstparty.example", "", "", ""},
        {"popup.example", "", "", ""},
        {"bbc.co.uk", "", "", ""},
        {"news.example", "", "", ""},
        {"pathonly.example", "", "", ""},
        {"wild.example", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules.trackerEntry(c.domain).value_or(""), c.tracker) << c.domain;
        EXPECT_EQ(rules.thirdPartyHostEntry(c.domain).value_or(""), c.thirdPartyHost) << c.domain;
        EXPECT_EQ(rules.thirdPartyEntry(c.domain).value_or(""), c.thirdParty) << c.domain;
    }
}

TEST(AdblockHostRulesTest, ReadsCarriageReturnsAndAByteOrderMark) {
    const auto rules = readAdblockHostRules("\xEF\xBB\xBF" + kEasyList);
    EXPECT_EQ(rules.version, "202512161022");
    EXPECT_EQ(rules.trackerEntry("stats.g.doubleclick.net").value_or(""), "doubleclick.net");
}

TEST(AdblockHostRulesTest, RefusesWhatIsNoFilterList) {
    for (const std::string& text : {std::string(), std::string("<!DOCTYPE html><html><body>Not found</body></html>"),
                                   std::string("||adnxs.com^\n"), std::string("[Adblock Plus 2.0]\n||a\0b.com^\n", 28)}) {
        EXPECT_THROW(readAdblockHostRules(text), std::runtime_error) << text;
    }
}

TEST(AdblockHostRulesTest, TheNewerListIsTheOneItsHeaderDatesLater) {
    auto list = [](std::string header) { return readAdblockHostRules("[Adblock Plus 2.0]\n" + header + "\n"); };
    const auto shipped = list("! Last modified: %timestamp%");
    const auto december = list("! Last modified: 16 Dec 2025 10:22 UTC");
    const auto january = list("! Last modified: 02 Jan 2026 08:00 UTC");
    EXPECT_TRUE(isNewerList(january, december));
    EXPECT_FALSE(isNewerList(december, january));
    EXPECT_TRUE(isNewerList(december, shipped));
    EXPECT_FALSE(isNewerList(shipped, december));
    EXPECT_TRUE(isNewerList(list("! Version: 202601020800"), list("! Version: 202512161022")));
    EXPECT_FALSE(isNewerList(shipped, shipped));
}

TEST(PrivacyBadgerSeedTest, ReadsBlockAndCookieblockAndSkipsOddEntries) {
    const auto seed = readPrivacyBadgerSeed(kSeed);
    EXPECT_EQ(seed.block.entryNaming("www.google.com").value_or(""), "google.com");
    EXPECT_EQ(seed.cookieblock.entryNaming("amazon.com").value_or(""), "amazon.com");
    for (const char* domain : {"allowed.example", "example.com", "odd.example", "odder.example"}) {
        EXPECT_FALSE(seed.block.entryNaming(domain)) << domain;
        EXPECT_FALSE(seed.cookieblock.entryNaming(domain)) << domain;
    }
}

TEST(PrivacyBadgerSeedTest, RefusesADamagedFileWithASentence) {
    for (const char* text : {"", "{\"action_map\": {\"a.com\":", "[1, 2]", "{\"snitch_map\": {}}", "\x01\x02"}) {
        try {
            readPrivacyBadgerSeed(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Privacy Badger's tracker list is")) << error.what();
        }
    }
}

TEST(BrowsingHistoryTest, OnlyPagesShownCountAsVisits) {
    test::TempDir dir;
    test::createChromiumHistory(dir / "History",
                                {{"https://www.google.com/search?q=x"},
                                 {"http://user@Shop.Example:8080/cart"},
                                 {"https://redirect.example/click", test::kTypedPage},
                                 {"https://framed.example/", test::kAutoSubframe | test::kChainEnd},
                                 {"file:///home/user/page.html"}});
    const auto chromium = readVisitedSites(StoreFormat::Chromium, dir / "History");
    EXPECT_EQ(chromium.state, VisitedSites::State::Read);
    EXPECT_EQ(chromium.sites, (std::unordered_set<std::string>{"google.com", "shop.example"}));

    test::createFirefoxHistory(dir / "places.sqlite", {{"https://news.bbc.co.uk/"},
                                                       {"https://hidden.example/", true},
                                                       {"https://framedlink.example/", false, 8}});
    const auto firefox = readVisitedSites(StoreFormat::Firefox, dir / "places.sqlite");
    EXPECT_EQ(firefox.state, VisitedSites::State::Read);
    EXPECT_EQ(firefox.sites, (std::unordered_set<std::string>{"bbc.co.uk"}));
}

TEST(BrowsingHistoryTest, AMissingDamagedOrForeignHistoryIsUnreadableAndAnEmptyOneEmpty) {
    test::TempDir dir;
    test::writeFile(dir.path() / "damaged", std::string(4096, 'x'));
    test::createFirefoxHistory(dir / "places.sqlite", {});
    for (const auto& path : {dir / "missing", dir / "damaged", dir / "places.sqlite"})
        EXPECT_EQ(readVisitedSites(StoreFormat::Chromium, path).state, VisitedSites::State::Unreadable) << path;
    EXPECT_EQ(readVisitedSites(StoreFormat::Firefox, dir / "places.sqlite").state, VisitedSites::State::Empty);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Four profiles: Chromium with a history, Firefox with a history, Chromium with an empty history
// and Chromium without one; each record of a case is judged by the tracker lists above.
class TrackerListVerdictTest : public ::testing::Test {
protected:
    enum Profile : StoreIndex { ChromiumVisits, FirefoxVisits, EmptyHistory, NoHistory, InternetExplorer };

    void SetUp() override {
        const auto chromium = dir_.path() / "chromium" / "Default";
        std::filesystem::create_directories(chromium / "Network");
        test::createChromiumHistory((chromium / "History").string(),
                                    {{"https://www.google.com/"},
                                     {"https://redirect.example/", test::kTypedPage},
                                     {"https://framed.example/", test::kAutoSubframe | test::kChainEnd},
                                     {"http://192.168.1.1/"},
                                    {"https://sentry.io/organizations/"}});
        const auto firefox = dir_.path() / "firefox" / "abc.default";
        std::filesystem::create_directories(firefox);
        test::createFirefoxHistory((firefox / "places.sqlite").string(),
                                   {{"https://doubleclick.net/landing"},
                                    {"https://hidden.example/", true},
                                    {"https://framedlink.example/", false, 8}});
        const auto empty = dir_.path() / "empty" / "Default";
        std::filesystem::create_directories(empty);
        test::createChromiumHistory((empty / "History").string(), {});
        table_.addStore({StoreFormat::Chromium, "Chromium", "Default", (chromium / "Network" / "Cookies").string()});
        table_.addStore({StoreFormat::Firefox, "Firefox", "default", (firefox / "cookies.sqlite").string()});
        table_.addStore({StoreFormat::Chromium, "Chromium", "Empty", (empty / "Cookies").string()});
        table_.addStore({StoreFormat::Chromium, "Chromium", "None", (dir_.path() / "none" / "Cookies").string()});
    }

    RecordId append(const std::string& host, Profile profile, bool partitioned) {
        static std::int64_t number = 0;
        ++number;
        if (profile == InternetExplorer) return test::appendIeEntry(table_, "n", host, "/", "/ie/" + host + ".txt");
        if (profile == FirefoxVisits)
            return test::appendKey(
                table_,
                FirefoxRowKey{number, partitioned ? "^partitionKey=%28https%2Cnews.example%29" : "", host, "n", "/"},
                profile);
        return test::appendKey(table_, ChromeRowKey{number, host, "n", "/", partitioned ? "https://news.example" : ""},
                               profile);
    }

    test::TempDir dir_;
    CookieTable table_;
};

TEST_F(TrackerListVerdictTest, TheThreeRulesAndNothingElseMarkTracking) {
    struct Case {
        const char* host;
        Profile profile;
        bool partitioned;
        Severity severity;
        const char* reason;
    };
    const Case cases[] = {
        // A host rule names its domain and the subdomains, at label boundaries, in any letter case.
        {"ib.adnxs.com", ChromiumVisits, false, Severity::Tracking, "EasyPrivacy: adnxs.com"},
        // A row partitioned under its own site is no third party's.
        {"tags.news.example", ChromiumVisits, true, Severity::Unknown,
         "EasyPrivacy: tags.news.example, only where another site sets it"},
        {"tags.news.example", FirefoxVisits, true, Severity::Unknown,
         "EasyPrivacy: tags.news.example, only where another site sets it"},
        // An address is a site of its own: a visit to the router is none to another address.
        {"10.0.1.1", ChromiumVisits, false, Severity::Tracking, "EasyPrivacy: 10.0.1.1"},
        {"Pixel.ADNXS.COM", FirefoxVisits, false, Severity::Tracking, "EasyPrivacy: adnxs.com"},
        {".adnxs.com", NoHistory, false, Severity::Tracking, "EasyPrivacy: adnxs.com"},
        {"notadnxs.com", ChromiumVisits, false, Severity::Unknown, ""},
        {"safe.adnxs.com", ChromiumVisits, false, Severity::Unknown, ""},
        {"bbc.co.uk", ChromiumVisits, false, Severity::Unknown, ""},
        {"news.example", ChromiumVisits, false, Severity::Unknown, ""},
        {"fcmatch.news.example", ChromiumVisits, false, Severity::Tracking, "EasyPrivacy: fcmatch.news.example"},
        // A host rule limited to third parties judges a first-party row only where a history
        // proves the site unvisited: such lists also name sites people sign in to.
        {"sb.scorecardresearch.com", ChromiumVisits, false, Severity::Tracking,
         "EasyPrivacy: scorecardresearch.com, never visited"},
        {"sentry.io", FirefoxVisits, true, Severity::Tracking, "EasyPrivacy: sentry.io, set by another site"},
        {"sentry.io", EmptyHistory, false, Severity::Unknown,
         "EasyPrivacy: sentry.io, but no history shows whether you visit it"},
        {"sentry.io", NoHistory, false, Severity::Unknown,
         "EasyPrivacy: sentry.io, but no history shows whether you visit it"},
        {".sentry.io", ChromiumVisits, false, Severity::Unknown, "listed, but you visit sentry.io"},
        // A visited site keeps its own cookies; its third-party ones go.
        {"stats.g.doubleclick.net", FirefoxVisits, false, Severity::Unknown, "listed, but you visit doubleclick.net"},
        {"stats.g.doubleclick.net", ChromiumVisits, false, Severity::Tracking, "EasyList: doubleclick.net"},
        {"doubleclick.net", FirefoxVisits, true, Severity::Tracking, "EasyList: doubleclick.net, set by another site"},
        // Rules with other options and Privacy Badger's cookie block judge only partitioned rows.
        {"dis.criteo.com", ChromiumVisits, true, Severity::Tracking, "EasyPrivacy: criteo.com, set by another site"},
        {"dis.criteo.com", FirefoxVisits, false, Severity::Unknown,
         "EasyPrivacy: criteo.com, only where another site sets it"},
        {"amazon.com", FirefoxVisits, true, Severity::Tracking, "Privacy Badger: amazon.com, set by another site"},
        {"amazon.com", ChromiumVisits, false, Severity::Unknown,
         "Privacy Badger: amazon.com, only where another site sets it"},
        // Privacy Badger's block needs a history that proves the site unvisited.
        {"accounts.google.com", FirefoxVisits, false, Severity::Tracking, "Privacy Badger: google.com, never visited"},
        {"accounts.google.com", ChromiumVisits, false, Severity::Unknown, "listed, but you visit google.com"},
        {"accounts.google.com", ChromiumVisits, true, Severity::Tracking,
         "Privacy Badger: google.com, set by another site"},
        {"www.google.com", EmptyHistory, false, Severity::Unknown,
         "Privacy Badger: google.com, but no history shows whether you visit it"},
        {"www.google.com", NoHistory, false, Severity::Unknown,
         "Privacy Badger: google.com, but no history shows whether you visit it"},
        {"www.google.com", InternetExplorer, false, Severity::Unknown,
         "Privacy Badger: google.com, but no history shows whether you visit it"},
        // A redirect's source, a frame and a link inside a frame are no visits.
        {"redirect.example", ChromiumVisits, false, Severity::Tracking,
         "Privacy Badger: redirect.example, never visited"},
        {"framed.example", ChromiumVisits, false, Severity::Tracking, "Privacy Badger: framed.example, never visited"},
        {"hidden.example", FirefoxVisits, false, Severity::Tracking, "Privacy Badger: hidden.example, never visited"},
        {"framedlink.example", FirefoxVisits, false, Severity::Tracking,
         "Privacy Badger: framedlink.example, never visited"},
    };
    std::vector<RecordId> ids;
    for (const auto& c : cases) ids.push_back(append(c.host, c.profile, c.partitioned));
    DomainList domains;
    table_.listDomains(domains);

    TrackerLists lists{readAdblockHostRules(kEasyPrivacy), readAdblockHostRules(kEasyList), readPrivacyBadgerSeed(kSeed),
                       CookieNameRules{}};
    TrackerListSource source(std::move(lists), table_.stores());
    std::int32_t trackingCount = 0;
    ASSERT_TRUE(source.judge(domains.entries(), table_, trackingCount, PhaseCallbacks{}));

    std::int32_t expectedTracking = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto record = table_.record(ids[i]);
        const auto& c = cases[i];
        EXPECT_EQ(record.severity, c.severity) << c.host << " in profile " << c.profile;
        EXPECT_EQ(record.reason, c.reason) << c.host << " in profile " << c.profile;
        EXPECT_EQ(record.information, c.severity == Severity::Tracking ? "Tracking cookie" : "Unknown") << c.host;
        expectedTracking += c.severity == Severity::Tracking;
    }
    EXPECT_EQ(trackingCount, expectedTracking);
}

TEST(TrackerListsTest, TheRefreshedCopyServesOnlyWhenItIsReadableAndNewer) {
    test::TempDir shipped;
    test::TempDir cache;
    test::writeFile(shipped.path() / "easyprivacy.txt", "[Adblock Plus 1.1]\n! Last modified: %timestamp%\n||old.example^\n");
    struct Case {
        const char* cached;  // nullptr: no cached copy
        const char* served;
    };
    const Case cases[] = {
        {nullptr, "old.example"},
        {"[Adblock Plus 1.1]\n! Last modified: 16 Dec 2025 10:22 UTC\n||new.example^\n", "new.example"},
        {"<html>Service unavailable</html>", "old.example"},
        {"[Adblock Plus 1.1]\n||undated.example^\n", "old.example"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(cache.path() / "easyprivacy.txt");
        if (c.cached) test::writeFile(cache.path() / "easyprivacy.txt", c.cached);
        const auto rules = loadFilterList(shipped.path().string(), cache.path().string(), kEasyPrivacyFile);
        EXPECT_EQ(rules.trackerEntry(c.served).value_or(""), c.served) << (c.cached ? c.cached : "no copy");
    }
}

TEST(TrackerListsTest, AMissingOrDamagedShippedListIsRefusedWithASentence) {
    test::TempDir shipped;
    EXPECT_THROW(loadFilterList(shipped.path().string(), "", kEasyListFile), std::runtime_error);
    test::writeFile(shipped.path() / "easylist.txt", "<html></html>");
    try {
        loadFilterList(shipped.path().string(), "", kEasyListFile);
        ADD_FAILURE() << "a damaged list was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).find("easylist.txt") != std::string::npos) << error.what();
    }
}

TEST(PartitionSiteTest, ThePartitionsTopLevelHostIsReadInEitherBrowsersForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://linkedin.com", "linkedin.com"},
        {"https://LinkedIn.com:8443", "linkedin.com"},
        {"^partitionKey=%28https%2Clinkedin.com%29", "linkedin.com"},
        {"^userContextId=2&partitionKey=%28https%2Cnews.example%2C8443%29", "news.example"},
        {"^partitionKey=%28https%2Cnews.example%29&privateBrowsingId=1", "news.example"},
        {"^partitionKey=(https,news.example)", "news.example"},
        {"^partitionKey=%28https%29", ""},
        {"", ""},
    };
    for (const auto& [partition, host] : cases) EXPECT_EQ(partitionHost(partition), host) << partition;
}

TEST(TrackerListsTest, TheShippedListsReadAsTheirUpstreamFormats) {
    const auto lists = loadTrackerLists(CW_TRACKER_LISTS_DIR, "");
    EXPECT_GT(lists.easyPrivacy.hosts.size(), 10000U);
    EXPECT_GT(lists.easyList.hosts.size(), 10000U);
    EXPECT_GT(lists.privacyBadger.block.size(), 500U);
    EXPECT_EQ(lists.easyList.trackerEntry("ib.adnxs.com").value_or(""), "adnxs.com");
    EXPECT_EQ(lists.easyPrivacy.thirdPartyEntry("www.google-analytics.com").value_or(""), "google-analytics.com");
    EXPECT_EQ(lists.privacyBadger.block.entryNaming("stats.g.doubleclick.net").value_or(""), "doubleclick.net");
}

}  // namespace
}  // namespace cw
