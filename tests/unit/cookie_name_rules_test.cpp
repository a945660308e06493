/*
 * Tests that cookies are judged by name: one test builds a Chromium profile (cookie store plus
 * visit history) and runs the full analysis offline with the lists the program ships. The other
 * tests parse a small tab-separated list with CookieNameRules::read. They check how its entries
 * and exceptions match names on sites, the reason text a match gives, and that damaged lists are
 * refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/CookieAnalysis.h"
#include "analysis/CookieNameRules.h"
#include "inventory/formats/ChromiumFormat.h"
#include "support/BrowserHistories.h"
#include "support/BrowserStores.h"
#include "support/FakeHttpClient.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// One cookie of the shipped-list test: the site is both the cookie's host and a page in the
// history, and tracking says whether the analysis must give it Severity::Tracking.
struct NameCase {
    const char* site;  // the site that set the cookie, visited as a page
    const char* name;
    bool tracking;
};

// First-party analytics and advertising cookies go on any site, visited or not; sign-ins, security,
// consent and cart cookies stay, and so do cookies a site is known to need.
const NameCase kShippedListCases[] = {
    {"news.example", "_ga", true},
    {"news.example", "_gid", true},
    {"news.example", "_gat", true},
    {"news.example", "_ga_HNQ04BM2YH", true},
    {"news.example", "_gcl_au", true},
    {"news.example", "_gcl_aw", true},
    {"news.example", "_fbp", true},
    {"news.example", "_fbc", true},
    {"news.example", "_uetvid", true},
    {"news.example", "_uetsid", true},
    {"news.example", "_scid", true},
    {"news.example", "_rdt_uuid", true},
    {"news.example", "_ttp", true},
    {"news.example", "_hjid", true},
    {"news.example", "_hjSessionUser_1234567", true},
    {"news.example", "_clck", true},
    {"news.example", "__hstc", true},
    {"news.example", "__qca", true},
    {"news.example", "__gads", true},
    {"news.example", "__utma", true},
    {"news.example", "_pk_id.1.1fff", true},
    {"news.example", "_ym_uid", true},
    {"news.example", "s_cc", true},
    {"news.example", "_vwo_uuid_v2", true},
    {"news.example", "ajs_anonymous_id", true},
    {"news.example", "__kla_id", true},
    {"news.example", "_mkto_trk", true},
    {"news.example", "_biz_uid", true},
    {"news.example", "mp_0123456789abcdef0123456789abcdef_mixpanel", true},
    {"news.example", "_hp2_id.123456789", true},
    {"x.com", "auth_token", false},
    {"x.com", "ct0", false},
    {"facebook.com", "c_user", false},
    {"facebook.com", "xs", false},
    {"facebook.com", "datr", false},
    {"instagram.com", "sessionid", false},
    {"google.com", "SID", false},
    {"google.com", "__Secure-3PSID", false},
    {"linkedin.com", "li_at", false},
    {"linkedin.com", "bcookie", false},
    {"github.com", "_octo", false},
    {"github.com", "user_session", false},
    {"digid.nl", "_session_id", false},
    {"humblebundle.com", "_simpleauth_sess", false},
    {"dropbox.com", "__Host-js_csrf", false},
    {"dropbox.com", "utag_main", false},
    {"mercadolibre.com", "_d2id", false},
    {"shop.example", "CookieConsent", false},
    {"shop.example", "OptanonConsent", false},
    {"shop.example", "mtm_consent", false},
    {"shop.example", "_tracking_consent", false},
    {"shop.example", "FCCDCF", false},
    {"shop.example", "__cf_bm", false},
    {"dkb.de", "dtCookie", false},
    {"godaddy.com", "_ga", false},
    {"nintendo.com", "dwac_bcOWsiaagZxxAaaadRg", false},
    {"shop.example", "intercom-session-abcd1234", false},
    {"shop.example", "_myapp_session", false},
    {"shop.example", "PHPSESSID", false},
    {"shop.example", "JSESSIONID", false},
    {"shop.example", "csrftoken", false},
    {"shop.example", "XSRF-TOKEN", false},
    // The vendor's own cookie on its own site is no third party's tracker.
    {"facebook.com", "_fbp", false},
    {"bing.com", "_uetvid", false},
};

// Every case's cookie in one Chromium profile whose history shows each of the sites visited, judged
// by the real analysis with the lists the program ships.
TEST(CookieNameVerdictTest, TheShippedListsJudgeEachCookieByItsName) {
    test::TempDir home;
    const auto profile = home.path() / "Default";
    std::filesystem::create_directories(profile);
    const auto storePath = (profile / "Cookies").string();
    std::vector<test::ChromeStoreRow> rows;
    std::set<std::string> sites;
    // Incremented before each use, so the rows get distinct creation times 13380000000000001,
    // 13380000000000002 and so on; the leading "." on the host is dropped by the reader, so each
    // record's domain is the bare site looked up below.
    std::int64_t creation = 13380000000000000;
    for (const auto& c : kShippedListCases) {
        rows.push_back({++creation, std::string(".") + c.site, c.name, "/", ""});
        sites.insert(c.site);
    }
    test::createChromeStore(storePath, rows);
    std::vector<test::ChromiumVisit> visits;
    for (const auto& site : sites) visits.push_back({"https://www." + site + "/"});
    test::createChromiumHistory((profile / "History").string(), visits);

    CookieTable table;
    // addStore returns the store's index, which readCookies stores in each record so the records
    // name this store.
    const auto store = table.addStore({StoreFormat::Chromium, "Chromium", "Default", storePath});
    ChromiumFormat().readCookies(storePath, table, store);
    // No service URL and no cache folder: the analysis must work from the shipped lists folder
    // alone, which the empty request log of the fake HTTP client confirms.
    Settings config;
    config.analysisServiceUrl.clear();
    config.trackerListsFolder = CW_TRACKER_LISTS_DIR;
    config.trackerListsCacheFolder.clear();
    test::FakeHttpClient http;
    const auto result = analyseCookies(table, http, config, PhaseCallbacks{});
    ASSERT_EQ(result.outcome, PhaseOutcome::Done) << result.failure;
    EXPECT_TRUE(http.requests().empty());

    // Keyed by table.nameOf rather than record.name because the reader cuts record.name to 20
    // characters, and names such as the mixpanel one are longer; each site and name pair in the
    // cases is unique.
    std::map<std::pair<std::string, std::string>, CookieRecord> records;
    for (const RecordId id : table.allRecords()) {
        auto record = table.record(id);
        records[{record.domain, std::string(table.nameOf(id))}] = std::move(record);
    }
    // Each expected-tracking case adds 1 (bool true), so the sum must equal the analysis's own
    // trackingCount.
    std::int32_t tracking = 0;
    for (const auto& c : kShippedListCases) {
        const auto& record = records.at({c.site, c.name});
        EXPECT_EQ(record.severity == Severity::Tracking, c.tracking)
            << c.name << " on " << c.site << ": " << record.reason;
        tracking += c.tracking;
    }
    EXPECT_EQ(result.trackingCount, tracking);
    // A reason gives the vendor, the entry's pattern, the category and the source; for
    // _ga_HNQ04BM2YH the matching entry is the prefix "_ga_*", not the exact name.
    EXPECT_EQ(records.at({"news.example", "_ga"}).reason,
              "Google Analytics: _ga, an analytics cookie (Open Cookie Database)");
    EXPECT_EQ(records.at({"news.example", "_ga_HNQ04BM2YH"}).reason,
              "Google Analytics: _ga_*, an analytics cookie (Open Cookie Database)");
}

// Columns are rule, match, name, sites, category, vendor and source, separated by tabs; a line
// starting "#" is skipped. "track" entries mark a name, "except" entries keep it, on the listed
// sites or everywhere when the sites column is empty.
const char* const kList =
    "# rule\tmatch\tname\tsites\tcategory\tvendor\tsource\n"
    "track\texact\t_ga\t\tanalytics\tGoogle Analytics\tOpen Cookie Database\n"
    "track\tprefix\t_pk_id\t\tanalytics\tMatomo\tOpen Cookie Database\n"
    "track\taffix\tmp_*_mixpanel\t\ttracking\t\tAdGuard Tracking Protection filter\n"
    "track\texact\t_fbp\tfacebook.com,www.instagram.com\tadvertising\tFacebook\tOpen Cookie Database\n"
    "except\texact\t_ga\tgodaddy.com\tbreaks the site\t\tAdGuard Tracking Protection filter\n"
    "except\tprefix\t_pk_id.9\t\tnecessary\t\tCookieBlock\n"
    "except\texact\t_ga\tgoogle.*\tnecessary\t\tCookieBlock\n"
    "except\tany\t*\tlogin.example.org\tbreaks the site\t\tAdGuard Tracking Protection filter\n";

// The cases show the rules: exact matching counts letter case, a prefix shows as "pattern*", an
// exception outranks a track entry, and "google.*" matches any ending. An exception for a host
// covers its whole registrable site. Names with __Secure- or __Host- are never tracked, and a
// prefix whose open part looks like a session or sign-in id is kept.
TEST(CookieNameRulesTest, EntriesMatchByKindAndExceptionsKeepNamesOnTheirSites) {
    const auto rules = CookieNameRules::read(kList);
    struct Case {
        const char* name;
        const char* site;
        const char* entry;  // the pattern of the entry that makes it tracking; "" for none
    };
    const Case cases[] = {
        {"_ga", "news.example", "_ga"},
        {"_GA", "news.example", ""},  // letter case counts
        {"_ga2", "news.example", ""},
        {"_pk_id.1.1fff", "news.example", "_pk_id*"},
        {"_pk_id", "news.example", "_pk_id*"},
        {"_pk_id.9.abc", "news.example", ""},          // an exception everywhere
        {"_pk_id_session", "news.example", ""},        // the open part looks like a sign-in
        {"_pk_idSID", "news.example", ""},
        {"_pk_id_sid", "news.example", ""},
        {"_pk_idsidebar", "news.example", "_pk_id*"},  // "sid" inside a word is no session id
        {"mp_abc_mixpanel", "news.example", "mp_*_mixpanel"},
        {"mp__mixpanel", "news.example", "mp_*_mixpanel"},
        {"mp_mixpanel", "news.example", ""},  // the start and the end may not overlap
        {"mp_abc_mixpanel2", "news.example", ""},
        {"_fbp", "news.example", "_fbp"},
        {"_fbp", "facebook.com", ""},  // the vendor's own site
        {"_fbp", "instagram.com", ""},
        {"_ga", "godaddy.com", ""},
        {"_ga", "google.de", ""},  // "google.*": any suffix
        {"_ga", "notgoogle.de", "_ga"},
        {"_ga", "example.net", "_ga"},
        {"_ga", "example.org", ""},  // an exception for a host holds on its whole site
        {"__Secure-_ga", "news.example", ""},
        {"__Host-_pk_id1", "news.example", ""},
        {"", "news.example", ""},
    };
    for (const auto& c : cases) {
        const std::string site = c.site;  // a registrable domain, as the analysis gives it
        // The site's label is the text before its first dot, e.g. "google.de" gives "google",
        // which is what a "google.*" exception is checked against; it is passed as a callable
        // rather than as a value.
        const CookieSite cookieSite{site, std::string_view(site).substr(0, site.find('.'))};
        const auto* entry = rules.trackerNaming(c.name, [&] { return cookieSite; });
        // A null entry, meaning no track entry applies, compares as "" against the case's expected
        // pattern.
        EXPECT_EQ(entry ? entry->pattern() : "", c.entry) << c.name << " on " << c.site;
    }
}

TEST(CookieNameRulesTest, ReasonsNameTheVendorTheKindAndTheSource) {
    const auto rules = CookieNameRules::read(kList);
    const std::string site = "news.example";
    const CookieSite cookieSite{site, "news"};
    // Every name given here matches a track entry, so trackerNaming returns an entry and its
    // reason can be read.
    const auto reason = [&](const char* name) { return rules.trackerNaming(name, [&] { return cookieSite; })->reason; };
    EXPECT_EQ(reason("_ga"), "Google Analytics: _ga, an analytics cookie (Open Cookie Database)");
    EXPECT_EQ(reason("_fbp"), "Facebook: _fbp, an advertising cookie (Open Cookie Database)");
    // The mixpanel entry has an empty vendor column, so its reason starts with the pattern instead
    // of "vendor: ".
    EXPECT_EQ(reason("mp_1_mixpanel"), "mp_*_mixpanel, a tracking cookie (AdGuard Tracking Protection filter)");
}

TEST(CookieNameRulesTest, ADamagedListIsRefusedWithItsLine) {
    // Each text holds a line the reader must refuse: too few columns, an unknown match kind, an
    // affix without "*", "any" in a track entry, an unknown rule word after a comment line, and an
    // empty name.
    const char* const damaged[] = {
        "track\texact\t_ga\n",
        "track\tregex\t_ga\t\tanalytics\tGoogle\tOpen Cookie Database\n",
        "track\taffix\tmp_\t\tanalytics\tMixpanel\tAdGuard\n",
        "track\tany\t*\t\tanalytics\t\tAdGuard\n",
        "# fine\nblock\texact\t_ga\t\tanalytics\tGoogle\tOpen Cookie Database\n",
        "track\texact\t\t\tanalytics\tGoogle\tOpen Cookie Database\n",
    };
    // Each refusal must be a std::runtime_error whose message names the line, so a broken list can
    // be traced to where it went wrong.
    for (const auto* text : damaged) {
        try {
            CookieNameRules::read(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line"), std::string::npos) << error.what();
        }
    }
    // Empty text is no error and yields a rule set with no entries.
    EXPECT_TRUE(CookieNameRules::read("").empty());
}

}  // namespace
}  // namespace cw
