#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "inventory/Readers.h"
#include "inventory/SqliteConnection.h"
#include "support/BrowserStores.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using test::ChromeStoreRow;
using test::FirefoxStoreRow;

struct Loaded {
    CookieTable table;
    DomainList domains;
    std::vector<CookieRecord> Records() {
        std::vector<CookieRecord> records;
        for (table.First(); !table.Eof(); table.Next()) records.push_back(table.Current());
        return records;
    }
};

TEST(FirefoxReader, TurnsEachRowIntoARecordAndSkipsRowsWithoutAHost) {
    test::TempDir dir;
    const auto store = dir / "cookies.sqlite";
    test::CreateFirefoxStore(store, {
                                        {1234, "sid", ".www.shop.test", "/"},
                                        {1235, std::nullopt, "shop.test", std::nullopt},
                                        {1236, "nohost", std::nullopt, "/"},
                                        {1237, "emptyhost", "", "/"},
                                        {1238, std::string(30, 'n'), "Shop.test", "/a"},
                                        {1239, "other", "tracker.test", "/"},
                                    });
    Loaded l;
    LoadFirefoxCookies(store, l.table, l.domains);

    // SQLite may deliver the rows in the order of an index; records follow that order.
    std::map<std::string, CookieRecord> byId;
    for (auto& record : l.Records()) byId[record.id] = record;
    ASSERT_EQ(byId.size(), 4u);
    ASSERT_EQ(l.table.RecordCount(), 4u);
    const auto& sid = byId.at("1234");
    EXPECT_EQ(sid.Name, "sid");
    EXPECT_EQ(sid.Domain, "shop.test");
    EXPECT_EQ(sid.Path, "/");
    EXPECT_EQ(sid.Browser, FirefoxBrowser);
    EXPECT_EQ(sid.Severity, NotAnalysed);
    EXPECT_EQ(sid.Information, "");
    EXPECT_TRUE(sid.ChromeKey.HostKey.empty());
    EXPECT_EQ(byId.at("1235").Name, "");  // NULL name and path read as empty text
    EXPECT_EQ(byId.at("1235").Path, "");
    EXPECT_EQ(byId.at("1238").Name, std::string(20, 'n'));
    EXPECT_EQ(byId.at("1238").Domain, "Shop.test");
    EXPECT_EQ(byId.count("1239"), 1u);
    // Shop.test and shop.test are one entry; the list holds both domains once.
    EXPECT_EQ(l.domains.Count(), 2u);
}

TEST(ChromeReader, KeepsCreationTimeAsIdAndTheRowsOwnKeyUncut) {
    test::TempDir dir;
    const auto store = dir / "Cookies";
    const std::string longName(30, 'n');
    const std::string longPath = "/" + std::string(59, 'p');
    // Two cookies share creation_utc; only their keys tell them apart.
    test::CreateChromeStore(store, {
                                       {13380000000000001, ".www.Shop.test", longName, longPath, ""},
                                       {13380000000000001, "shop.test", "sid", "/", ""},
                                       {13380000000000002, "", "nohost", "/", ""},
                                   });
    Loaded l;
    LoadChromeCookies(store, l.table, l.domains);

    auto records = l.Records();
    ASSERT_EQ(records.size(), 2u);
    if (records[0].ChromeKey.HostKey != ".www.Shop.test") std::swap(records[0], records[1]);
    EXPECT_EQ(records[0].id, "13380000000000001");
    EXPECT_EQ(records[0].Browser, ChromeBrowser);
    EXPECT_EQ(records[0].Domain, "Shop.test");
    EXPECT_EQ(records[0].Name, std::string(20, 'n'));
    EXPECT_EQ(records[0].Path.size(), 50u);
    EXPECT_EQ(records[0].ChromeKey.HostKey, ".www.Shop.test");
    EXPECT_EQ(records[0].ChromeKey.Name, longName);
    EXPECT_EQ(records[0].ChromeKey.Path, longPath);
    EXPECT_EQ(records[1].id, "13380000000000001");
    EXPECT_EQ(records[1].ChromeKey.HostKey, "shop.test");
    EXPECT_EQ(records[1].ChromeKey.Name, "sid");
    EXPECT_EQ(records[1].ChromeKey.Path, "/");
    EXPECT_EQ(l.domains.Count(), 1u);
}

// The failures are the same for both readers.
struct Reader {
    const char* name;
    void (*load)(const std::string&, CookieTable&, DomainList&);
    const char* fileName;
    std::function<void(const std::string&)> createWithOneRow;
    std::function<void(const std::string&)> createEmpty;
    const char* table;
};

const Reader kReaders[] = {
    {"Firefox", LoadFirefoxCookies, "cookies.sqlite",
     [](const std::string& path) {
         test::CreateFirefoxStore(path, {{1, "a", "shop.test", "/"}});
     },
     [](const std::string& path) { test::CreateFirefoxStore(path, {}); }, "moz_cookies"},
    {"Chrome", LoadChromeCookies, "Cookies",
     [](const std::string& path) {
         test::CreateChromeStore(path, {{1, "shop.test", "a", "/", ""}});
     },
     [](const std::string& path) { test::CreateChromeStore(path, {}); }, "cookies"},
};

void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

class ReaderFailures : public testing::TestWithParam<Reader> {
protected:
    test::TempDir dir;
    Loaded loaded;
    std::string Store() const { return dir / GetParam().fileName; }
    void Load(const std::string& path) { GetParam().load(path, loaded.table, loaded.domains); }
};

TEST_P(ReaderFailures, EmptyOrMissingTableGivesNoRecord) {
    GetParam().createEmpty(Store());
    Load(Store());
    EXPECT_EQ(loaded.table.RecordCount(), 0u);

    test::ExecuteSql(Store(), std::string("DROP TABLE ") + GetParam().table);
    Load(Store());
    EXPECT_EQ(loaded.table.RecordCount(), 0u);
}

TEST_P(ReaderFailures, MissingFileInAnExistingFolderIsCreatedEmpty) {
    Load(Store());
    EXPECT_EQ(loaded.table.RecordCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(Store()));
    EXPECT_EQ(std::filesystem::file_size(Store()), 0u);
}

TEST_P(ReaderFailures, MissingFolderOrNonDatabaseGivesNoRecord) {
    Load(dir / "missing/Cookies");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    test::WriteFile(Store(), "this is not a database, just some text long enough to fill a header....");
    Load(Store());
    EXPECT_EQ(loaded.table.RecordCount(), 0u);
    EXPECT_EQ(loaded.domains.Count(), 0u);
}

TEST_P(ReaderFailures, StoreLockedByAnotherConnectionGivesNoRecordAtOnce) {
    GetParam().createWithOneRow(Store());
    {
        // Like a running browser: an exclusive lock held for as long as that connection lives.
        const auto holder = OpenSqliteDatabase(Store());
        ASSERT_FALSE(holder.Failed);
        const auto lock = std::string("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM ") +
                          GetParam().table + " WHERE 0; COMMIT;";
        ASSERT_EQ(sqlite3_exec(holder.Connection.get(), lock.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        Load(Store());
        EXPECT_EQ(loaded.table.RecordCount(), 0u);
    }
    // Once the holder has gone, the same store reads normally.
    Load(Store());
    EXPECT_EQ(loaded.table.RecordCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothStores, ReaderFailures, testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
