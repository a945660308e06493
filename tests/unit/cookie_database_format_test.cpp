#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "inventory/CookieLoad.h"
#include "inventory/SqliteConnection.h"
#include "inventory/formats/ChromiumFormat.h"
#include "inventory/formats/FirefoxFormat.h"
#include "inventory/formats/StoreFormats.h"
#include "support/BrowserStores.h"
#include "support/ChromeStoreShapes.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using test::ChromeStoreRow;
using test::FirefoxStoreRow;

struct Loaded {
    CookieTable table;
    // The domains the analysis would ask about.
    std::size_t domainCount() const {
        DomainList domains;
        table.listDomains(domains);
        return domains.count();
    }
    std::vector<CookieRecord> records() {
        std::vector<CookieRecord> records;
        for (const auto id : table.allRecords()) records.push_back(table.record(id));
        return records;
    }
};

TEST(FirefoxReader, TurnsEachRowIntoARecordAndSkipsRowsWithoutAHost) {
    test::TempDir dir;
    const auto store = dir / "cookies.sqlite";
    test::createFirefoxStore(store, {
                                        {1234, "sid", ".www.shop.test", "/"},
                                        {1235, std::nullopt, "shop.test", std::nullopt},
                                        {1236, "nohost", std::nullopt, "/"},
                                        {1237, "emptyhost", "", "/"},
                                        {1238, std::string(30, 'n'), "Shop.test", "/a"},
                                        {1239, "other", "tracker.test", "/"},
                                    });
    Loaded l;
    FirefoxFormat().readCookies(store, l.table, 0);

    // SQLite may deliver the rows in the order of an index; records follow that order.
    std::map<std::string, CookieRecord> byId;
    for (auto& record : l.records()) byId[record.id] = record;
    ASSERT_EQ(byId.size(), 4u);
    ASSERT_EQ(l.table.allRecords().size(), 4u);
    const auto& sid = byId.at("1234");
    EXPECT_EQ(sid.name, "sid");
    EXPECT_EQ(sid.domain, "shop.test");
    EXPECT_EQ(sid.path, "/");
    EXPECT_EQ(sid.browser(), Browser::Firefox);
    EXPECT_EQ(std::get<FirefoxRowKey>(sid.key).id, 1234);
    EXPECT_EQ(std::get<FirefoxRowKey>(sid.key).host, ".www.shop.test");
    EXPECT_EQ(std::get<FirefoxRowKey>(sid.key).originAttributes, "");
    EXPECT_EQ(std::get<FirefoxRowKey>(byId.at("1235").key).name, std::nullopt) << "NULL stays apart from empty";
    EXPECT_EQ(sid.severity, Severity::NotAnalysed);
    EXPECT_EQ(sid.information, "");
    EXPECT_EQ(byId.at("1235").name, "");  // NULL name and path read as empty text
    EXPECT_EQ(byId.at("1235").path, "");
    EXPECT_EQ(byId.at("1238").name, std::string(20, 'n'));
    EXPECT_EQ(byId.at("1238").domain, "Shop.test");
    EXPECT_EQ(byId.count("1239"), 1u);
    // Shop.test and shop.test are one entry; the list holds both domains once.
    EXPECT_EQ(l.domainCount(), 2u);
}

TEST(ChromeReader, KeepsCreationTimeAsIdAndTheRowsOwnKeyUncut) {
    test::TempDir dir;
    const auto store = dir / "Cookies";
    const std::string longName(30, 'n');
    const std::string longPath = "/" + std::string(59, 'p');
    // Two cookies share creation_utc; only their keys tell them apart.
    test::createChromeStore(store, {
                                       {13380000000000001, ".www.Shop.test", longName, longPath, ""},
                                       {13380000000000001, "shop.test", "sid", "/", ""},
                                       {13380000000000002, "", "nohost", "/", ""},
                                   });
    Loaded l;
    ChromiumFormat().readCookies(store, l.table, 0);

    auto records = l.records();
    ASSERT_EQ(records.size(), 2u);
    const auto key = [&](std::size_t i) { return std::get<ChromeRowKey>(records[i].key); };
    if (key(0).hostKey != ".www.Shop.test") std::swap(records[0], records[1]);
    EXPECT_EQ(records[0].id, "13380000000000001");
    EXPECT_EQ(records[0].browser(), Browser::Chrome);
    EXPECT_EQ(key(0).creationUtc, 13380000000000001);
    EXPECT_EQ(records[0].domain, "Shop.test");
    EXPECT_EQ(records[0].name, std::string(20, 'n'));
    EXPECT_EQ(records[0].path.size(), 50u);
    EXPECT_EQ(key(0).hostKey, ".www.Shop.test");
    EXPECT_EQ(key(0).name, longName);
    EXPECT_EQ(key(0).path, longPath);
    EXPECT_EQ(records[1].id, "13380000000000001");
    EXPECT_EQ(key(1).hostKey, "shop.test");
    EXPECT_EQ(key(1).name, "sid");
    EXPECT_EQ(key(1).path, "/");
    EXPECT_EQ(l.domainCount(), 1u);
}

// The top frame site is part of a partitioned row's key; a store from before partitioning has no
// such column and is read all the same.
TEST(ChromeReader, KeepsTheTopFrameSiteWhereTheStoreHasOne) {
    test::TempDir dir;
    const auto current = dir / "Cookies";
    const auto older = dir / "OlderCookies";
    test::createChromeStore(current, {{1, "shop.test", "a", "/", "https://news.test"}});
    test::executeSql(
        older,
        "CREATE TABLE cookies(creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, name TEXT NOT NULL, "
        "value TEXT NOT NULL, path TEXT NOT NULL); INSERT INTO cookies VALUES (2, 'old.test', 'b', '', '/')");
    Loaded l;
    ChromiumFormat().readCookies(current, l.table, 0);
    ChromiumFormat().readCookies(older, l.table, 1);
    const auto records = l.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::get<ChromeRowKey>(records[0].key).topFrameSiteKey, "https://news.test");
    EXPECT_EQ(std::get<ChromeRowKey>(records[1].key).topFrameSiteKey, std::nullopt);
    EXPECT_EQ(records[1].domain, "old.test");
}

// A creation time that is no integer could not be matched by a removal: such a row is not listed,
// and what a damaged store holds never reaches a statement.
TEST(ChromeReader, RowWhoseCreationTimeIsNoIntegerIsSkipped) {
    test::TempDir dir;
    const auto store = dir / "Cookies";
    test::createChromeStore(store, {{1, "shop.test", "a", "/", ""}});
    test::executeSql(store, "UPDATE cookies SET creation_utc = '1 OR 1=1'");
    test::addChromeRows(store, {{2, "news.test", "b", "/", ""}});
    Loaded l;
    ChromiumFormat().readCookies(store, l.table, 0);
    const auto records = l.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::get<ChromeRowKey>(records[0].key).creationUtc, 2);
}

class ChromeReaderShapes : public testing::TestWithParam<test::ChromeStoreShape> {};

// Each version of the store is read with the key columns it has; one it lacks is not in the key.
TEST_P(ChromeReaderShapes, KeyHoldsTheColumnsTheStoreHas) {
    test::TempDir dir;
    const auto store = dir / "Cookies";
    test::createChromeStore(store, {{1, "shop.test", "a", "/", ""}});
    test::dropChromeColumns(store, GetParam().dropped);
    Loaded l;
    ChromiumFormat().readCookies(store, l.table, 0);
    const auto records = l.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key,
              StoreKey(ChromeRowKey{1, "shop.test", "a", "/", GetParam().topFrameSiteKey, GetParam().source}));
}

INSTANTIATE_TEST_SUITE_P(Versions, ChromeReaderShapes, testing::ValuesIn(test::kChromeStoreShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A source column the store has is matched by its value: a row where it holds no integer could not
// be matched again, and is not listed.
TEST(ChromeReader, RowWhoseSourceColumnIsNoIntegerIsSkipped) {
    for (const auto& column : kChromeSourceColumns) {
        SCOPED_TRACE(column.name);
        test::TempDir dir;
        const auto store = dir / "Cookies";
        test::createChromeStore(store, {{1, "shop.test", "a", "/", ""}, {2, "news.test", "b", "/", ""}});
        test::executeSql(store,
                         "UPDATE cookies SET " + std::string(column.name) + " = '2 OR 1=1' WHERE creation_utc = 1");
        Loaded l;
        ChromiumFormat().readCookies(store, l.table, 0);
        const auto records = l.records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(std::get<ChromeRowKey>(records[0].key).creationUtc, 2);
    }
}

// How many rows of the store the format's match of the key names, as the removal deletes them and
// its backup copies them.
std::size_t rowsMatched(const std::string& store, const CookieDatabaseFormat& format, const StoreKey& key) {
    test::SqliteFile file(store);
    const KeyMatch match = format.matchOf(key);
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(file.handle(), match.selectStatement().c_str(), -1, &raw, nullptr), SQLITE_OK);
    const SqliteStatement statement(raw);
    EXPECT_EQ(match.bind(statement.get()), SQLITE_OK);
    std::size_t rows = 0;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) ++rows;
    return rows;
}

// A Firefox column may be NULL. The key tells NULL from empty text, and so does its match: a row
// whose column has turned from one to the other since it was listed is no longer the row listed.
TEST(FirefoxKeyMatch, TellsANullColumnFromAnEmptyOne) {
    struct Case {
        const char* what;
        std::optional<std::string> listed;
        const char* changeSince;
        std::size_t matched;
    };
    const Case cases[] = {
        {"a NULL name as listed", std::nullopt, "", 1},
        {"a NULL name turned empty", std::nullopt, "UPDATE moz_cookies SET name = ''", 0},
        {"an empty name as listed", "", "", 1},
        {"an empty name turned NULL", "", "UPDATE moz_cookies SET name = NULL", 0},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto store = dir / "cookies.sqlite";
        test::createFirefoxStore(store, {{1, c.listed, "shop.test", "/"}});
        Loaded l;
        FirefoxFormat().readCookies(store, l.table, 0);
        ASSERT_EQ(l.records().size(), 1u) << c.what;
        if (*c.changeSince) test::executeSql(store, c.changeSince);
        EXPECT_EQ(rowsMatched(store, FirefoxFormat(), l.records()[0].key), c.matched) << c.what;
    }
}

// Every store of the table is read with its format's reader, Firefox-format ones first; each record
// names the store it came from. Progress counts the stores, the Internet Explorer folder last.
TEST(TableStores, EachStoreIsReadWithItsFormatsReader) {
    test::TempDir dir;
    Loaded l;
    const auto chrome = dir / "chrome-Cookies";
    const auto brave = dir / "brave-Cookies";
    const auto firefox = dir / "cookies.sqlite";
    test::createChromeStore(chrome, {{1, "chrome.test", "a", "/", ""}});
    test::createChromeStore(brave, {{2, "brave.test", "b", "/", ""}});
    test::createFirefoxStore(firefox, {{3, "c", "firefox.test", "/"}});
    l.table.addStore({StoreFormat::Chromium, "Chromium", "Default", chrome});
    l.table.addStore({StoreFormat::Firefox, "Firefox", "default", firefox});
    l.table.addStore({StoreFormat::Chromium, "Brave", "Profile 1", brave});

    std::vector<std::string> progress;
    PhaseCallbacks callbacks;
    callbacks.progress = [&](std::size_t done, std::size_t total) {
        progress.push_back(std::to_string(done) + "/" + std::to_string(total));
    };
    EXPECT_EQ(readCookies(l.table, "", callbacks).outcome, PhaseOutcome::Done);
    EXPECT_EQ(progress, (std::vector<std::string>{"1/4", "2/4", "3/4", "4/4"}));

    std::vector<std::string> read;
    for (const auto& record : l.records())
        read.push_back(record.domain + "|" + std::to_string(static_cast<int>(record.browser())) + "|" +
                       l.table.storeOf(record)->browser);
    EXPECT_EQ(read,
              (std::vector<std::string>{"firefox.test|2|Firefox", "chrome.test|1|Chromium", "brave.test|1|Brave"}));
}

// A store that is there but cannot be read is told by its path, and the other stores are read.
TEST(TableStores, AStoreThatCannotBeReadIsToldAndTheOthersAreRead) {
    test::TempDir dir;
    Loaded l;
    const auto damaged = dir / "cookies.sqlite";
    const auto chrome = dir / "Cookies";
    test::writeFile(damaged, "this is not a database, just some text long enough to fill a header....");
    test::createChromeStore(chrome, {{1, "chrome.test", "a", "/", ""}});
    l.table.addStore({StoreFormat::Firefox, "Firefox", "default", damaged});
    l.table.addStore({StoreFormat::Chromium, "Chromium", "Default", chrome});

    const LoadResult result = readCookies(l.table, "", {});
    EXPECT_EQ(result.outcome, PhaseOutcome::Done);
    EXPECT_EQ(result.errors, std::vector<std::string>{"The cookie store \"" + damaged +
                                                      "\" cannot be read (file is not a database); its cookies are "
                                                      "not listed."});
    ASSERT_EQ(l.records().size(), 1u);
    EXPECT_EQ(l.records()[0].domain, "chrome.test");
}

// The failures are the same for both readers.
struct Reader {
    const char* name;
    StoreFormat format;
    const char* fileName;
    std::function<void(const std::string&)> createWithOneRow;
    std::function<void(const std::string&)> createEmpty;
    const char* table;
};

const Reader kReaders[] = {
    {"Firefox", StoreFormat::Firefox, "cookies.sqlite",
     [](const std::string& path) {
         test::createFirefoxStore(path, {{1, "a", "shop.test", "/"}});
     },
     [](const std::string& path) { test::createFirefoxStore(path, {}); }, "moz_cookies"},
    {"Chrome", StoreFormat::Chromium, "Cookies",
     [](const std::string& path) {
         test::createChromeStore(path, {{1, "shop.test", "a", "/", ""}});
     },
     [](const std::string& path) { test::createChromeStore(path, {}); }, "cookies"},
};

void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

class ReaderFailures : public testing::TestWithParam<Reader> {
protected:
    test::TempDir dir_;
    Loaded loaded_;
    std::string store() const { return dir_ / GetParam().fileName; }
    // What the reader says of a store it could not read; empty when it said nothing.
    std::string load(const std::string& path) {
        try {
            databaseFormatOf(GetParam().format).readCookies(path, loaded_.table, 0);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
    std::string unreadable(const std::string& reason) const {
        return "The cookie store \"" + store() + "\" cannot be read (" + reason + "); its cookies are not listed.";
    }
};

// A store its browser has not filled yet holds no cookies: nothing to tell.
TEST_P(ReaderFailures, EmptyOrMissingTableGivesNoRecord) {
    GetParam().createEmpty(store());
    EXPECT_EQ(load(store()), "");
    EXPECT_EQ(loaded_.table.allRecords().size(), 0u);

    test::executeSql(store(), std::string("DROP TABLE ") + GetParam().table);
    EXPECT_EQ(load(store()), "");
    EXPECT_EQ(loaded_.table.allRecords().size(), 0u);
}

// Reading must leave the browser's profile as it was: a missing store is not created.
TEST_P(ReaderFailures, MissingStoreGivesNoRecordAndIsNotCreated) {
    EXPECT_EQ(load(store()), "");
    EXPECT_EQ(loaded_.table.allRecords().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(store()));
}

TEST_P(ReaderFailures, MissingFolderGivesNoRecordAndADamagedStoreIsTold) {
    EXPECT_EQ(load(dir_ / "missing/Cookies"), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    test::writeFile(store(), "this is not a database, just some text long enough to fill a header....");
    EXPECT_EQ(load(store()), unreadable("file is not a database"));
    EXPECT_EQ(loaded_.table.allRecords().size(), 0u);
    EXPECT_EQ(loaded_.domainCount(), 0u);
}

// A run of its browser killed in a write leaves a journal that a read-only reader cannot roll back:
// the store is told unreadable, not taken for one without cookies, and left for its browser.
TEST_P(ReaderFailures, StoreWithAHotJournalIsToldAndLeftAsItIs) {
    GetParam().createWithOneRow(store());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto writer = openSqliteDatabase(store());
        const auto change = std::string("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; DELETE FROM ") +
                            GetParam().table + ";";
        sqlite3_exec(writer.connection.get(), change.c_str(), nullptr, nullptr, nullptr);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(store() + "-journal"));
    const auto journal = test::readFileBytes(store() + "-journal");

    EXPECT_EQ(load(store()),
              unreadable("its browser stopped in the middle of a change; start the browser once and close it"));
    EXPECT_EQ(test::readFileBytes(store() + "-journal"), journal);
}

// SQLite reads a name starting "file:" as an address: "file:/x/Cookies?mode=ro" names /x/Cookies.
// A store's name is a path, always, so such a name reaches no database here.
TEST_P(ReaderFailures, ANameStartingFileIsAPathNeverAnAddress) {
    GetParam().createWithOneRow(store());
    load("file:" + store() + "?mode=ro");
    load("file:" + store());
    EXPECT_EQ(loaded_.table.allRecords().size(), 0u);
    EXPECT_EQ(test::integrityCheck(store()), "ok");
}

// A FIFO is no store: opening it is not waited on and gives no record.
TEST_P(ReaderFailures, AFifoGivesNoRecord) {
    ASSERT_EQ(mkfifo(store().c_str(), 0600), 0);
    load(store());
    EXPECT_EQ(loaded_.table.allRecords().size(), 0u);
}

TEST_P(ReaderFailures, StoreLockedByAnotherConnectionIsToldAtOnce) {
    GetParam().createWithOneRow(store());
    {
        // Like a running browser: an exclusive lock held for as long as that connection lives.
        const auto holder = openSqliteDatabase(store());
        ASSERT_FALSE(holder.failed);
        const auto lock = std::string("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM ") +
                          GetParam().table + " WHERE 0; COMMIT;";
        ASSERT_EQ(sqlite3_exec(holder.connection.get(), lock.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(load(store()), unreadable("it is locked by another program, such as its browser"));
        EXPECT_EQ(loaded_.table.allRecords().size(), 0u);
    }
    // Once the holder has gone, the same store reads normally.
    EXPECT_EQ(load(store()), "");
    EXPECT_EQ(loaded_.table.allRecords().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothStores, ReaderFailures, testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

// A load cancelled between two stores ends there and keeps what it read.
TEST(TableStores, ACancelledReadEndsBetweenStores) {
    test::TempDir dir;
    Loaded l;
    const auto first = dir / "first.sqlite";
    const auto second = dir / "second.sqlite";
    test::createFirefoxStore(first, {{1, "a", "first.test", "/"}});
    test::createFirefoxStore(second, {{2, "b", "second.test", "/"}});
    l.table.addStore({StoreFormat::Firefox, "Firefox", "one", first});
    l.table.addStore({StoreFormat::Firefox, "Firefox", "two", second});

    bool stop = false;
    PhaseCallbacks callbacks;
    callbacks.progress = [&](std::size_t, std::size_t) { stop = true; };
    callbacks.cancelled = [&] { return stop; };
    EXPECT_EQ(readCookies(l.table, "", callbacks).outcome, PhaseOutcome::Cancelled);
    const auto records = l.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].domain, "first.test");
}

}  // namespace
}  // namespace cw
