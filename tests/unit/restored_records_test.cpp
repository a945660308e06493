#include <gtest/gtest.h>

#include "TableRecords.h"
#include "removal/RestoredRecords.h"

namespace cw {
namespace {

// A loaded table over a Chrome and a Firefox store, each with one record: the rows a restore
// reports join it as the load would have read them, each once.
class RestoredRecordsTest : public testing::Test {
protected:
    void SetUp() override { fill(table_); }

    static void fill(CookieTable& table) {
        table.addStore({StoreFormat::Chromium, "Google Chrome", "Default", "/home/u/Cookies"});
        table.addStore({StoreFormat::Firefox, "Mozilla Firefox", "default", "/home/u/cookies.sqlite"});
        test::appendKey(table, ChromeRowKey{100, ".listed.test", "id", "/", "", kSource}, 0);
        test::appendKey(table, FirefoxRowKey{7, "", ".listed.test", "n", "/"}, 1);
    }

    static constexpr ChromeSourceColumns kSource{2, 443, 0};

    static RestoredRow chrome(std::int64_t number, std::optional<std::string> host, std::optional<std::string> name,
                              ChromeSourceColumns source = kSource) {
        return {StoreFormat::Chromium, "/home/u/Cookies", number, std::move(host), std::move(name), "/", "", source};
    }
    static RestoredRow firefox(std::int64_t number, std::string host, std::string path = "/home/u/cookies.sqlite") {
        return {StoreFormat::Firefox, std::move(path), number, std::move(host), "n", "/", ""};
    }

    CookieTable table_;
};

TEST_F(RestoredRecordsTest, RowsJoinTheirStoreNotAnalysedOnceEach) {
    struct Case {
        const char* what;
        RestoredRow row;
        bool appended;
    };
    const Case cases[] = {
        {"a Chrome row", chrome(200, ".back.test", "id"), true},
        {"a Firefox row", firefox(8, ".back.test"), true},
        {"a row a record lists", chrome(100, ".listed.test", "id"), false},
        {"a row a record lists but for the port that set it", chrome(100, ".listed.test", "id", {2, 8443, 0}), true},
        {"a Firefox row a record lists", firefox(7, ".listed.test"), false},
        {"another row under a listed number", firefox(7, ".other.test"), true},
        {"a row of a store the table does not hold", firefox(9, ".back.test", "/elsewhere/cookies.sqlite"), false},
        {"a row without a host", chrome(300, std::nullopt, "id"), false},
        {"a row with an empty host", chrome(301, "", "id"), false},
    };
    for (const Case& c : cases) {
        CookieTable table;
        fill(table);
        EXPECT_EQ(appendRestoredRows(table, {c.row}), c.appended ? 1u : 0u) << c.what;
        EXPECT_EQ(table.allRecords().size(), c.appended ? 3u : 2u) << c.what;
        if (!c.appended) continue;
        const CookieRecord record = table.record(table.allRecords().back());
        EXPECT_EQ(record.severity, Severity::NotAnalysed) << c.what;
        EXPECT_EQ(record.id, std::to_string(c.row.number)) << c.what;
        EXPECT_EQ(record.store, c.row.format == StoreFormat::Firefox ? 1u : 0u) << c.what;
        if (c.row.format == StoreFormat::Chromium) {
            EXPECT_EQ(std::get<ChromeRowKey>(record.key).source, c.row.source) << c.what;
        }
    }
}

// Chrome's text columns are NOT NULL: a NULL one is the empty text the removal matches.
TEST_F(RestoredRecordsTest, AChromeNullNameIsEmptyText) {
    ASSERT_EQ(appendRestoredRows(table_, {chrome(200, ".back.test", std::nullopt)}), 1u);

    EXPECT_EQ(table_.record(table_.allRecords().back()).key,
              StoreKey(ChromeRowKey{200, ".back.test", "", "/", "", kSource}));
}

}  // namespace
}  // namespace cw
