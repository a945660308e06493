#include <gtest/gtest.h>

#include <cstdint>

#include "inventory/CookieDomain.h"
#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"
#include "support/TableRecords.h"

namespace cw {
namespace {

struct NormalizeCase {
    const char* host;
    const char* domain;
};

class NormalizeCookieDomainTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeCookieDomainTest, DropsOneDotThenOneWww) {
    EXPECT_EQ(normalizeCookieDomain(GetParam().host), GetParam().domain);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, NormalizeCookieDomainTest,
    testing::Values(NormalizeCase{".shop.test", "shop.test"}, NormalizeCase{".www.shop.test", "shop.test"},
                    NormalizeCase{"www.shop.test", "shop.test"}, NormalizeCase{"www.www.shop.test", "www.shop.test"},
                    NormalizeCase{"..shop.test", ".shop.test"}, NormalizeCase{"WWW.shop.test", "WWW.shop.test"},
                    NormalizeCase{"www.", ""}, NormalizeCase{".www.", ""}, NormalizeCase{"shop.test.", "shop.test."},
                    NormalizeCase{" www.shop.test", " www.shop.test"}));

struct Loaded {
    CookieTable table;
    DomainList domains;
    // The domains the analysis would ask about.
    const DomainList& listed() {
        table.listDomains(domains);
        return domains;
    }
    void add(const std::string& id, const std::string& host, Browser browser, const std::string& name = "n",
             const std::string& path = "/") {
        // The id is the key's text: the Chrome creation time, the Firefox id or the IE file.
        if (browser == Browser::Chrome) {
            test::appendKey(table, ChromeRowKey{std::stoll(id), host, name, path});
        } else if (browser == Browser::Firefox) {
            test::appendKey(table, FirefoxRowKey{std::stoll(id), "", host, name, path});
        } else {
            test::appendIeEntry(table, name, host, path, id);
        }
    }
    // Gives every record of the domain a verdict, as the analysis does.
    void judge(const std::string& domain, Severity severity) {
        for (const auto id : table.recordsOfDomain(domain)) table.setVerdict(id, severity, "v");
    }
    std::vector<std::string> shownIds(std::optional<Browser> browser, ViewOrder order = ViewOrder::Appended) {
        return ids(table.view(browser, order));
    }
    std::size_t shownCount(std::optional<Browser> browser) { return table.view(browser, ViewOrder::Appended).size(); }
    std::vector<std::string> ids(const std::vector<RecordId>& records) {
        std::vector<std::string> result;
        for (const auto id : records) result.push_back(table.record(id).id);
        return result;
    }
};

TEST(CookieTableFields, TextFieldsAreCutToTheirSizeWithoutSplittingACharacter) {
    Loaded l;
    const std::string longDomain(120, 'd');
    const std::string longFile = "/" + std::string(299, 'i');
    l.add(longFile, longDomain, Browser::InternetExplorer, std::string(25, 'n'), "/" + std::string(59, 'p'));
    // "é" is two bytes: 19 ASCII bytes and then "é" must not leave half a character behind.
    l.add("2", "x.test", Browser::Chrome, std::string(19, 'a') + "\xC3\xA9");
    const auto records = l.table.allRecords();
    ASSERT_EQ(records.size(), 2u);
    const CookieRecord& first = l.table.record(records[0]);
    EXPECT_EQ(first.id.size(), 255u);
    EXPECT_EQ(std::get<IeFileKey>(first.key).path, longFile) << "the key is never cut";
    EXPECT_EQ(first.name, std::string(20, 'n'));
    EXPECT_EQ(first.domain, std::string(100, 'd'));
    EXPECT_EQ(first.path.size(), 50u);
    EXPECT_EQ(first.severity, Severity::NotAnalysed);
    EXPECT_EQ(first.information, "");
    EXPECT_EQ(l.table.record(records[1]).name, std::string(19, 'a'));
    // The domain list keeps the whole domain, and the analysis finds the record by it.
    ASSERT_EQ(l.listed().count(), 2u);
    EXPECT_EQ(l.listed()[0], longDomain);
    EXPECT_EQ(l.table.recordsOfDomain(longDomain), std::vector<RecordId>{records[0]});
}

// The table keeps a key's bytes in its own compact form; removal needs every one of them back.
TEST(CookieTableFields, EveryKeyComesBackByteForByte) {
    const std::string nul("a\0b", 3);
    const std::string longName(300, 'n');     // its size takes two bytes in the table
    const std::string hugePath(200000, 'p');  // larger than the table's blocks
    const std::vector<StoreKey> keys = {
        ChromeRowKey{1, ".tracker.test", "uid", "/", std::nullopt},
        ChromeRowKey{1, ".tracker.test", "uid", "/", "https://shop.test"},
        ChromeRowKey{-5, ".tracker.test" + nul, nul, "", ""},
        ChromeRowKey{2, "x.test", longName, hugePath},
        ChromeRowKey{6, "x.test", "n", "/", "", {2, 443, 0}},
        ChromeRowKey{6, "x.test", "n", "/", "", {0, -1, 1}},
        ChromeRowKey{7, "x.test", "n", "/", std::nullopt, {std::nullopt, 8443, std::nullopt}},
        ChromeRowKey{8, "x.test", "n", "/", "", {INT64_MIN, INT64_MAX, -300}},
        FirefoxRowKey{3, "", "x.test", "", ""},
        FirefoxRowKey{4, std::nullopt, "x.test", std::nullopt, std::nullopt},
        FirefoxRowKey{5, "^userContextId=2", "x.test", longName, nul},
        IeFileKey{"/c/user@x.test[1].txt"},
        IeFileKey{"/" + std::string(400, 'i')},
    };
    CookieTable table;
    for (const auto& key : keys) test::appendKey(table, key);
    // Records after the first of a host share its stored host; each must still be its own.
    for (RecordId id = 0; id < keys.size(); ++id) EXPECT_EQ(table.record(id).key, keys[id]) << "record " << id;
    EXPECT_EQ(table.record(3).path.size(), FieldSize::path);
}

TEST(CookieTableFields, InvalidUtf8BecomesQuestionMarks) {
    Loaded l;
    l.add("1", "x.test", Browser::InternetExplorer,
          "a\xFF"
          "b");
    EXPECT_EQ(l.table.record(l.table.view(std::nullopt, ViewOrder::Appended).at(0)).name, "a?b");
}

TEST(DomainListTest, KeepsFirstFormAndOrderIgnoringCase) {
    DomainList list;
    const std::vector<std::string_view> domains = {"Shop.test", "other.test", "shop.test", "SHOP.TEST", "", ""};
    list.addAll(domains);
    EXPECT_EQ(list.entries(), (std::vector<std::string_view>{"Shop.test", "other.test", ""}));
}

// The one entry's verdict is every form's: the records of all its letter cases are the domain's.
TEST(CookieTableView, CaseVariantsGiveTwoRecordsButOneDomainEntry) {
    Loaded l;
    l.add("1", "Shop.test", Browser::Chrome);
    l.add("2", "shop.test", Browser::Firefox);
    l.add("3", "other.test", Browser::Firefox);
    EXPECT_EQ(l.listed().count(), 2u);
    EXPECT_EQ(l.ids(l.table.recordsOfDomain("Shop.test")), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(l.ids(l.table.recordsOfDomain("SHOP.TEST")), (std::vector<std::string>{"1", "2"}));
}

TEST(CookieTableView, BrowserViewShowsOneBrowserAndCountsIt) {
    Loaded l;
    l.add("a", "a.test", Browser::InternetExplorer);
    l.add("2", "b.test", Browser::Chrome);
    l.add("c", "c.test", Browser::InternetExplorer);
    EXPECT_EQ(l.shownCount(std::nullopt), 3u) << "the view of no one browser holds every record";
    EXPECT_EQ(l.shownIds(Browser::InternetExplorer), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(l.shownCount(Browser::Firefox), 0u);
    // A record appended after a view was built joins the view when it is of that browser.
    l.add("4", "d.test", Browser::Firefox);
    l.add("e", "e.test", Browser::InternetExplorer);
    EXPECT_EQ(l.shownIds(Browser::Firefox), (std::vector<std::string>{"4"}));
    EXPECT_EQ(l.shownIds(std::nullopt), (std::vector<std::string>{"a", "2", "c", "4", "e"}));
}

TEST(CookieTableView, DomainRecordsMatchTheValueLiterally) {
    Loaded l;
    l.add("1", "it's*.test", Browser::InternetExplorer);
    l.add("2", "its.test", Browser::InternetExplorer);
    l.add("3", "it's*.test", Browser::Chrome);
    EXPECT_EQ(l.ids(l.table.recordsOfDomain("it's*.test")), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(l.table.recordsOfDomain("it%").empty());
}

// Hosts differing in a leading "." or "www." are one domain: the analysis gets their records in the
// order appended, and a record appended later is found too.
TEST(CookieTableView, RecordsOfADomainGatherEveryHostInTheOrderAppended) {
    Loaded l;
    l.add("1", ".a.test", Browser::Chrome);
    l.add("2", "b.test", Browser::Chrome);
    l.add("3", "www.a.test", Browser::Firefox);
    l.add("4", "a.test", Browser::Chrome);
    l.add("5", ".a.test", Browser::Firefox);
    EXPECT_EQ(l.ids(l.table.recordsOfDomain("a.test")), (std::vector<std::string>{"1", "3", "4", "5"}));
    l.add("6", ".www.a.test", Browser::Chrome);
    EXPECT_EQ(l.ids(l.table.recordsOfDomain("a.test")), (std::vector<std::string>{"1", "3", "4", "5", "6"}));
    EXPECT_EQ(l.listed().entries(), (std::vector<std::string_view>{"a.test", "b.test"}));
}

// Each user has its own way in: the analysis writing verdicts moves nothing of the grid's view.
TEST(CookieTableVerdicts, VerdictsOfADomainLeaveTheGridsViewAlone) {
    Loaded l;
    l.add("1", "a.test", Browser::InternetExplorer);
    l.add("2", "a.test", Browser::Chrome);
    l.add("3", "b.test", Browser::Chrome);
    EXPECT_EQ(l.shownCount(Browser::Chrome), 2u);
    const auto records = l.table.recordsOfDomain("a.test");
    ASSERT_EQ(records.size(), 2u);
    for (const auto id : records) l.table.setVerdict(id, Severity::Tracking, "Tracking cookie");
    for (const auto id : records) {
        EXPECT_EQ(l.table.record(id).severity, Severity::Tracking);
        EXPECT_EQ(l.table.record(id).information, "Tracking cookie");
    }
    EXPECT_EQ(l.shownIds(Browser::Chrome), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(l.table.record(l.table.recordsOfDomain("b.test")[0]).severity, Severity::NotAnalysed);
}

TEST(CookieTableVerdicts, VerdictTextIsCutToItsField) {
    Loaded l;
    l.add("1", "a.test", Browser::InternetExplorer);
    const auto id = l.table.allRecords()[0];
    l.table.setVerdict(id, Severity::Safe, std::string(30, 'v'));
    EXPECT_EQ(l.table.record(id).information, std::string(20, 'v'));
    EXPECT_EQ(l.table.record(id).severity, Severity::Safe);
}

TEST(CookieTableRemoval, RemovingTheTrackingRecordsLeavesTheOthers) {
    Loaded l;
    const Severity severities[] = {Severity::Tracking,    Severity::Safe,     Severity::Tracking,
                                   Severity::NotAnalysed, Severity::Tracking, Severity::Unknown};
    for (int i = 0; i < 6; ++i) {
        l.add(std::to_string(i), "d" + std::to_string(i), Browser::InternetExplorer);
        l.judge("d" + std::to_string(i), severities[i]);
    }
    const auto tracking = l.table.trackingRecords();
    EXPECT_EQ(l.ids(tracking), (std::vector<std::string>{"0", "2", "4"}));
    for (const auto id : tracking) l.table.remove(id);
    EXPECT_TRUE(l.table.trackingRecords().empty());
    EXPECT_EQ(l.ids(l.table.allRecords()), (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(l.shownCount(std::nullopt), 3u);
}

TEST(CookieTableRemoval, RemovedRecordsLeaveEveryView) {
    Loaded l;
    l.add("a", "a.test", Browser::InternetExplorer);
    l.add("b", "b.test", Browser::InternetExplorer);
    l.add("c", "a.test", Browser::InternetExplorer);
    EXPECT_EQ(l.shownCount(Browser::InternetExplorer), 3u);
    const auto all = l.table.allRecords();
    l.table.remove(all[1]);
    EXPECT_EQ(l.shownIds(Browser::InternetExplorer), (std::vector<std::string>{"a", "c"}));
    l.table.remove(all[2]);
    EXPECT_EQ(l.ids(l.table.recordsOfDomain("a.test")), (std::vector<std::string>{"a"}));
    l.table.remove(all[0]);
    EXPECT_EQ(l.shownCount(Browser::InternetExplorer), 0u);
    EXPECT_TRUE(l.table.allRecords().empty());
}

TEST(CookieTableOrder, SortBySeverityPutsTrackingFirstInTheBrowsersView) {
    Loaded l;
    const Severity severities[] = {Severity::Tracking, Severity::NotAnalysed, Severity::Safe, Severity::Unknown,
                                   Severity::Safe};
    for (int i = 0; i < 5; ++i) {
        l.add(std::to_string(i), "d" + std::to_string(i), i == 4 ? Browser::Chrome : Browser::InternetExplorer);
        l.judge("d" + std::to_string(i), severities[i]);
    }
    l.add("5", "d5", Browser::InternetExplorer);
    l.judge("d5", Severity::Safe);
    // Equal severities keep the order in which they were appended.
    EXPECT_EQ(l.shownIds(Browser::InternetExplorer, ViewOrder::BySeverity),
              (std::vector<std::string>{"0", "2", "5", "3", "1"}));
    EXPECT_EQ(l.shownIds(Browser::Chrome, ViewOrder::BySeverity), (std::vector<std::string>{"4"}));
    // The view in the order appended is there beside it.
    EXPECT_EQ(l.shownIds(Browser::InternetExplorer), (std::vector<std::string>{"0", "1", "2", "3", "5"}));
    // A later verdict takes its place in the order.
    l.judge("d1", Severity::Tracking);
    EXPECT_EQ(l.shownIds(Browser::InternetExplorer, ViewOrder::BySeverity),
              (std::vector<std::string>{"0", "1", "2", "5", "3"}));
    EXPECT_EQ(l.shownIds(std::nullopt, ViewOrder::BySeverity),
              (std::vector<std::string>{"0", "1", "2", "4", "5", "3"}));
}

TEST(CookieTableLoad, ReadingTwiceDoublesRecordsButNotDomains) {
    Loaded l;
    for (int pass = 0; pass < 2; ++pass) {
        l.add("1", ".www.a.test", Browser::Firefox);
        l.add("2", "a.test", Browser::Firefox);
    }
    EXPECT_EQ(l.table.allRecords().size(), 4u);
    EXPECT_EQ(l.listed().count(), 1u);
}

}  // namespace
// A record names its store by index; only a store of its own format, and never for a cookie file.
TEST(CookieTableStores, ARecordsStoreIsOneOfItsFormat) {
    CookieTable table;
    const auto chromium = table.addStore({StoreFormat::Chromium, "Brave", "Default", "/b/Cookies"});
    const auto firefox = table.addStore({StoreFormat::Firefox, "Firefox", "work", "/f/cookies.sqlite"});
    const auto storeOf = [&](StoreKey key, StoreIndex store) {
        CookieRecord record;
        record.key = std::move(key);
        record.store = store;
        const StoreLocation* found = table.storeOf(record);
        return found == nullptr ? std::string("-") : found->browser + "/" + found->profile;
    };
    EXPECT_EQ(storeOf(ChromeRowKey{1, "", "", ""}, chromium), "Brave/Default");
    EXPECT_EQ(storeOf(FirefoxRowKey{.id = 1}, firefox), "Firefox/work");
    EXPECT_EQ(storeOf(ChromeRowKey{1, "", "", ""}, firefox), "-");
    EXPECT_EQ(storeOf(FirefoxRowKey{.id = 1}, 7), "-");
    EXPECT_EQ(storeOf(IeFileKey{"/c/user@a.test[1].txt"}, chromium), "-");
}

}  // namespace cw
