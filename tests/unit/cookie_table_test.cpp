#include <gtest/gtest.h>

#include "inventory/CookieRecords.h"
#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"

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
    void add(const std::string& id, const std::string& host, std::int32_t browser, const std::string& name = "n",
             const std::string& path = "/") {
        appendCookieRecord(table, domains, id, name, host, path, browser);
    }
};

TEST(CookieTableFields, TextFieldsAreCutToTheirSizeWithoutSplittingACharacter) {
    Loaded l;
    const std::string longDomain(120, 'd');
    l.add(std::string(300, 'i'), longDomain, ChromeBrowser, std::string(25, 'n'), "/" + std::string(59, 'p'));
    // "é" is two bytes: 19 ASCII bytes and then "é" must not leave half a character behind.
    l.add("2", "x.test", ChromeBrowser, std::string(19, 'a') + "\xC3\xA9");
    l.table.first();
    EXPECT_EQ(l.table.fieldAsText("id").size(), 255u);
    EXPECT_EQ(l.table.fieldAsText("Name"), std::string(20, 'n'));
    EXPECT_EQ(l.table.fieldAsText("Domain"), std::string(100, 'd'));
    EXPECT_EQ(l.table.fieldAsText("Path").size(), 50u);
    EXPECT_EQ(l.table.fieldAsInteger("Severity"), -1);
    EXPECT_EQ(l.table.fieldAsText("Information"), "");
    l.table.next();
    EXPECT_EQ(l.table.fieldAsText("Name"), std::string(19, 'a'));
    // The domain list keeps the whole domain; the domain view then finds no record for it.
    ASSERT_EQ(l.domains.count(), 2u);
    EXPECT_EQ(l.domains[0], longDomain);
    l.table.setDomainView(longDomain);
    l.table.first();
    EXPECT_TRUE(l.table.eof());
}

TEST(CookieTableFields, InvalidUtf8BecomesQuestionMarks) {
    Loaded l;
    l.add("1", "x.test", IeBrowser,
          "a\xFF"
          "b");
    l.table.first();
    EXPECT_EQ(l.table.fieldAsText("Name"), "a?b");
}

TEST(DomainListTest, KeepsFirstFormAndOrderIgnoringCase) {
    DomainList list;
    EXPECT_TRUE(list.add("Shop.test"));
    EXPECT_TRUE(list.add("other.test"));
    EXPECT_FALSE(list.add("shop.test"));
    EXPECT_FALSE(list.add("SHOP.TEST"));
    EXPECT_TRUE(list.add(""));
    EXPECT_FALSE(list.add(""));
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"Shop.test", "other.test", ""}));
}

TEST(CookieTableView, CaseVariantsGiveTwoRecordsButOneDomainEntry) {
    Loaded l;
    l.add("1", "Shop.test", ChromeBrowser);
    l.add("2", "shop.test", FirefoxBrowser);
    EXPECT_EQ(l.domains.count(), 1u);
    l.table.setDomainView("Shop.test");
    EXPECT_EQ(l.table.recordCount(), 1u);
}

TEST(CookieTableView, BrowserFilterSelectsOneBrowserAndCountsTheView) {
    Loaded l;
    l.add("a", "a.test", IeBrowser);
    l.add("b", "b.test", ChromeBrowser);
    l.add("c", "c.test", IeBrowser);
    EXPECT_FALSE(l.table.filtered());
    EXPECT_EQ(l.table.recordCount(), 3u);
    l.table.setFilter("Browser='0' ");
    EXPECT_EQ(l.table.recordCount(), 3u) << "filter text alone does nothing until filtering is on";
    l.table.setFiltered(true);
    EXPECT_EQ(l.table.recordCount(), 2u);
    l.table.setFilter("Browser='2' ");
    EXPECT_EQ(l.table.recordCount(), 0u);
    l.table.first();
    EXPECT_TRUE(l.table.eof());
    // A record appended while filtered joins the view when it passes.
    l.add("d", "d.test", FirefoxBrowser);
    EXPECT_EQ(l.table.recordCount(), 1u);
    EXPECT_THROW(l.table.setFilter("Domain='x'"), std::invalid_argument);
}

TEST(CookieTableView, DomainViewMatchesTheValueLiterally) {
    Loaded l;
    l.add("1", "it's*.test", IeBrowser);
    l.add("2", "its.test", IeBrowser);
    l.add("3", "it's*.test", ChromeBrowser);
    l.table.setDomainView("it's*.test");
    EXPECT_EQ(l.table.recordCount(), 2u);
    l.table.setDomainView("it%");
    EXPECT_EQ(l.table.recordCount(), 0u);
}

TEST(CookieTableCursor, EditPostKeepsTheRecordCurrent) {
    Loaded l;
    l.add("1", "a.test", IeBrowser);
    l.add("2", "a.test", ChromeBrowser);
    l.table.setDomainView("a.test");
    l.table.first();
    int visited = 0;
    while (!l.table.eof()) {
        l.table.edit();
        l.table.setFieldInteger("Severity", 2);
        l.table.setFieldText("Information", "Tracking cookie");
        l.table.post();
        EXPECT_EQ(l.table.fieldAsInteger("Severity"), 2);
        l.table.next();
        ++visited;
    }
    EXPECT_EQ(visited, 2);
}

TEST(CookieTableCursor, CancelledEditKeepsOldValues) {
    Loaded l;
    l.add("1", "a.test", IeBrowser);
    l.table.first();
    l.table.edit();
    l.table.setFieldInteger("Severity", 1);
    EXPECT_THROW(l.table.setFieldText("Severity", "x"), std::runtime_error);
    l.table.cancel();
    EXPECT_EQ(l.table.fieldAsInteger("Severity"), -1);
}

TEST(CookieTableCursor, DeletingTheCurrentTrackingRecordEmptiesTheViewAndNothingElse) {
    Loaded l;
    const std::int32_t severities[] = {2, 1, 2, -1, 2, 0};
    for (int i = 0; i < 6; ++i) {
        l.add(std::to_string(i), "d" + std::to_string(i), IeBrowser);
        l.table.setDomainView("d" + std::to_string(i));
        l.table.first();
        l.table.edit();
        l.table.setFieldInteger("Severity", severities[i]);
        l.table.post();
    }
    l.table.setFilter("Severity='2' ");
    l.table.setFiltered(true);
    l.table.first();
    std::vector<std::string> deleted;
    while (!l.table.eof()) {
        deleted.push_back(l.table.fieldAsText("id"));
        l.table.deleteCurrent();
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"0", "2", "4"}));
    l.table.setFiltered(false);
    EXPECT_EQ(l.table.recordCount(), 3u);
}

TEST(CookieTableCursor, DeletingTheLastRecordOfTheViewStandsOnTheOneBefore) {
    Loaded l;
    l.add("a", "a.test", IeBrowser);
    l.add("b", "b.test", IeBrowser);
    l.add("c", "c.test", IeBrowser);
    l.table.first();
    l.table.next();
    l.table.deleteCurrent();  // b goes; c follows
    EXPECT_EQ(l.table.fieldAsText("id"), "c");
    l.table.deleteCurrent();  // c was last; a is current
    EXPECT_EQ(l.table.fieldAsText("id"), "a");
    EXPECT_FALSE(l.table.eof());
    l.table.deleteCurrent();
    EXPECT_TRUE(l.table.eof());
    EXPECT_THROW(l.table.deleteCurrent(), std::runtime_error);
}

TEST(CookieTableOrder, SeverityIndexOrdersDescendingUnderTheFilter) {
    Loaded l;
    const std::int32_t severities[] = {2, -1, 1, 0, 1};
    for (int i = 0; i < 5; ++i) {
        l.add(std::to_string(i), "d" + std::to_string(i), i == 4 ? ChromeBrowser : IeBrowser);
        l.table.setDomainView("d" + std::to_string(i));
        l.table.first();
        l.table.edit();
        l.table.setFieldInteger("Severity", severities[i]);
        l.table.post();
    }
    l.table.setFilter("Browser='0' ");
    l.table.setFiltered(true);
    l.table.addSeverityIndex();
    EXPECT_EQ(l.table.indexName(), "SeverIdx");
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < l.table.recordCount(); ++i) order.push_back(l.table.viewRecord(i).severity);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 0, -1}));
    // Another browser's view keeps the order.
    l.table.setFilter("Browser='1' ");
    EXPECT_EQ(l.table.recordCount(), 1u);
}

TEST(CookieTableLoad, ReadingTwiceDoublesRecordsButNotDomains) {
    Loaded l;
    for (int pass = 0; pass < 2; ++pass) {
        l.add("1", ".www.a.test", FirefoxBrowser);
        l.add("2", "a.test", FirefoxBrowser);
    }
    EXPECT_EQ(l.table.recordCount(), 4u);
    EXPECT_EQ(l.domains.count(), 1u);
}

}  // namespace
}  // namespace cw
