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
    EXPECT_EQ(NormalizeCookieDomain(GetParam().host), GetParam().domain);
}

INSTANTIATE_TEST_SUITE_P(Hosts, NormalizeCookieDomainTest,
                         testing::Values(NormalizeCase{".shop.test", "shop.test"},
                                         NormalizeCase{".www.shop.test", "shop.test"},
                                         NormalizeCase{"www.shop.test", "shop.test"},
                                         NormalizeCase{"www.www.shop.test", "www.shop.test"},
                                         NormalizeCase{"..shop.test", ".shop.test"},
                                         NormalizeCase{"WWW.shop.test", "WWW.shop.test"},
                                         NormalizeCase{"www.", ""}, NormalizeCase{".www.", ""},
                                         NormalizeCase{"shop.test.", "shop.test."},
                                         NormalizeCase{" www.shop.test", " www.shop.test"}));

struct Loaded {
    CookieTable table;
    DomainList domains;
    void Add(const std::string& id, const std::string& host, std::int32_t browser, const std::string& name = "n",
             const std::string& path = "/") {
        AppendCookieRecord(table, domains, id, name, host, path, browser);
    }
};

TEST(CookieTableFields, TextFieldsAreCutToTheirSizeWithoutSplittingACharacter) {
    Loaded l;
    const std::string longDomain(120, 'd');
    l.Add(std::string(300, 'i'), longDomain, ChromeBrowser, std::string(25, 'n'), "/" + std::string(59, 'p'));
    // "é" is two bytes: 19 ASCII bytes and then "é" must not leave half a character behind.
    l.Add("2", "x.test", ChromeBrowser, std::string(19, 'a') + "\xC3\xA9");
    l.table.First();
    EXPECT_EQ(l.table.FieldAsText("id").size(), 255u);
    EXPECT_EQ(l.table.FieldAsText("Name"), std::string(20, 'n'));
    EXPECT_EQ(l.table.FieldAsText("Domain"), std::string(100, 'd'));
    EXPECT_EQ(l.table.FieldAsText("Path").size(), 50u);
    EXPECT_EQ(l.table.FieldAsInteger("Severity"), -1);
    EXPECT_EQ(l.table.FieldAsText("Information"), "");
    l.table.Next();
    EXPECT_EQ(l.table.FieldAsText("Name"), std::string(19, 'a'));
    // The domain list keeps the whole domain; the domain view then finds no record for it.
    ASSERT_EQ(l.domains.Count(), 2u);
    EXPECT_EQ(l.domains[0], longDomain);
    l.table.SetDomainView(longDomain);
    l.table.First();
    EXPECT_TRUE(l.table.Eof());
}

TEST(CookieTableFields, InvalidUtf8BecomesQuestionMarks) {
    Loaded l;
    l.Add("1", "x.test", IeBrowser, "a\xFF" "b");
    l.table.First();
    EXPECT_EQ(l.table.FieldAsText("Name"), "a?b");
}

TEST(DomainListTest, KeepsFirstFormAndOrderIgnoringCase) {
    DomainList list;
    EXPECT_TRUE(list.Add("Shop.test"));
    EXPECT_TRUE(list.Add("other.test"));
    EXPECT_FALSE(list.Add("shop.test"));
    EXPECT_FALSE(list.Add("SHOP.TEST"));
    EXPECT_TRUE(list.Add(""));
    EXPECT_FALSE(list.Add(""));
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"Shop.test", "other.test", ""}));
}

TEST(CookieTableView, CaseVariantsGiveTwoRecordsButOneDomainEntry) {
    Loaded l;
    l.Add("1", "Shop.test", ChromeBrowser);
    l.Add("2", "shop.test", FirefoxBrowser);
    EXPECT_EQ(l.domains.Count(), 1u);
    l.table.SetDomainView("Shop.test");
    EXPECT_EQ(l.table.RecordCount(), 1u);
}

TEST(CookieTableView, BrowserFilterSelectsOneBrowserAndCountsTheView) {
    Loaded l;
    l.Add("a", "a.test", IeBrowser);
    l.Add("b", "b.test", ChromeBrowser);
    l.Add("c", "c.test", IeBrowser);
    EXPECT_FALSE(l.table.Filtered());
    EXPECT_EQ(l.table.RecordCount(), 3u);
    l.table.SetFilter("Browser='0' ");
    EXPECT_EQ(l.table.RecordCount(), 3u) << "filter text alone does nothing until filtering is on";
    l.table.SetFiltered(true);
    EXPECT_EQ(l.table.RecordCount(), 2u);
    l.table.SetFilter("Browser='2' ");
    EXPECT_EQ(l.table.RecordCount(), 0u);
    l.table.First();
    EXPECT_TRUE(l.table.Eof());
    // A record appended while filtered joins the view when it passes.
    l.Add("d", "d.test", FirefoxBrowser);
    EXPECT_EQ(l.table.RecordCount(), 1u);
    EXPECT_THROW(l.table.SetFilter("Domain='x'"), std::invalid_argument);
}

TEST(CookieTableView, DomainViewMatchesTheValueLiterally) {
    Loaded l;
    l.Add("1", "it's*.test", IeBrowser);
    l.Add("2", "its.test", IeBrowser);
    l.Add("3", "it's*.test", ChromeBrowser);
    l.table.SetDomainView("it's*.test");
    EXPECT_EQ(l.table.RecordCount(), 2u);
    l.table.SetDomainView("it%");
    EXPECT_EQ(l.table.RecordCount(), 0u);
}

TEST(CookieTableCursor, EditPostKeepsTheRecordCurrent) {
    Loaded l;
    l.Add("1", "a.test", IeBrowser);
    l.Add("2", "a.test", ChromeBrowser);
    l.table.SetDomainView("a.test");
    l.table.First();
    int visited = 0;
    while (!l.table.Eof()) {
        l.table.Edit();
        l.table.SetFieldInteger("Severity", 2);
        l.table.SetFieldText("Information", "Tracking cookie");
        l.table.Post();
        EXPECT_EQ(l.table.FieldAsInteger("Severity"), 2);
        l.table.Next();
        ++visited;
    }
    EXPECT_EQ(visited, 2);
}

TEST(CookieTableCursor, CancelledEditKeepsOldValues) {
    Loaded l;
    l.Add("1", "a.test", IeBrowser);
    l.table.First();
    l.table.Edit();
    l.table.SetFieldInteger("Severity", 1);
    EXPECT_THROW(l.table.SetFieldText("Severity", "x"), std::runtime_error);
    l.table.Cancel();
    EXPECT_EQ(l.table.FieldAsInteger("Severity"), -1);
}

TEST(CookieTableCursor, DeletingTheCurrentTrackingRecordEmptiesTheViewAndNothingElse) {
    Loaded l;
    const std::int32_t severities[] = {2, 1, 2, -1, 2, 0};
    for (int i = 0; i < 6; ++i) {
        l.Add(std::to_string(i), "d" + std::to_string(i), IeBrowser);
        l.table.SetDomainView("d" + std::to_string(i));
        l.table.First();
        l.table.Edit();
        l.table.SetFieldInteger("Severity", severities[i]);
        l.table.Post();
    }
    l.table.SetFilter("Severity='2' ");
    l.table.SetFiltered(true);
    l.table.First();
    std::vector<std::string> deleted;
    while (!l.table.Eof()) {
        deleted.push_back(l.table.FieldAsText("id"));
        l.table.DeleteCurrent();
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"0", "2", "4"}));
    l.table.SetFiltered(false);
    EXPECT_EQ(l.table.RecordCount(), 3u);
}

TEST(CookieTableCursor, DeletingTheLastRecordOfTheViewStandsOnTheOneBefore) {
    Loaded l;
    l.Add("a", "a.test", IeBrowser);
    l.Add("b", "b.test", IeBrowser);
    l.Add("c", "c.test", IeBrowser);
    l.table.First();
    l.table.Next();
    l.table.DeleteCurrent();  // b goes; c follows
    EXPECT_EQ(l.table.FieldAsText("id"), "c");
    l.table.DeleteCurrent();  // c was last; a is current
    EXPECT_EQ(l.table.FieldAsText("id"), "a");
    EXPECT_FALSE(l.table.Eof());
    l.table.DeleteCurrent();
    EXPECT_TRUE(l.table.Eof());
    EXPECT_THROW(l.table.DeleteCurrent(), std::runtime_error);
}

TEST(CookieTableOrder, SeverityIndexOrdersDescendingUnderTheFilter) {
    Loaded l;
    const std::int32_t severities[] = {2, -1, 1, 0, 1};
    for (int i = 0; i < 5; ++i) {
        l.Add(std::to_string(i), "d" + std::to_string(i), i == 4 ? ChromeBrowser : IeBrowser);
        l.table.SetDomainView("d" + std::to_string(i));
        l.table.First();
        l.table.Edit();
        l.table.SetFieldInteger("Severity", severities[i]);
        l.table.Post();
    }
    l.table.SetFilter("Browser='0' ");
    l.table.SetFiltered(true);
    l.table.AddSeverityIndex();
    EXPECT_EQ(l.table.IndexName(), "SeverIdx");
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < l.table.RecordCount(); ++i) order.push_back(l.table.ViewRecord(i).Severity);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 0, -1}));
    // Another browser's view keeps the order.
    l.table.SetFilter("Browser='1' ");
    EXPECT_EQ(l.table.RecordCount(), 1u);
}

TEST(CookieTableLoad, ReadingTwiceDoublesRecordsButNotDomains) {
    Loaded l;
    for (int pass = 0; pass < 2; ++pass) {
        l.Add("1", ".www.a.test", FirefoxBrowser);
        l.Add("2", "a.test", FirefoxBrowser);
    }
    EXPECT_EQ(l.table.RecordCount(), 4u);
    EXPECT_EQ(l.domains.Count(), 1u);
}

}  // namespace
}  // namespace cw
