#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "inventory/CookieDomain.h"
#include "inventory/CookieLoad.h"
#include "inventory/formats/ChromiumFormat.h"
#include "inventory/formats/FirefoxFormat.h"
#include "inventory/formats/IeCookieFiles.h"
#include "removal/CookieRemoval.h"
#include "removal/Restore.h"
#include "support/BrowserStores.h"
#include "support/RemovalRunner.h"
#include "support/TableRecords.h"
#include "support/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::FirefoxStoreRow;
using test::SqliteFile;

// Browser stores made in a fresh folder, a cookie table over them, and a removal run over them.
struct RemovalRun {
    test::TempDir dir;
    std::string chromeDir = dir / "chrome";
    std::string firefoxDir = dir / "firefox";
    std::string chromeStore = chromeDir + "/Cookies";
    std::string firefoxStore = firefoxDir + "/cookies.sqlite";
    CookieTable table;
    std::vector<std::int32_t> progress;
    std::function<void(std::int32_t)> onProgress = [](std::int32_t) {};
    bool stopAsked = false;  // as closing the window asks
    KeepList keep;
    std::string backupFolder = dir / "backups";
    RemovalResult result;

    explicit RemovalRun(bool makeStores = true) {
        table.addStore({StoreFormat::Chromium, "Chromium", "Default", chromeStore});
        table.addStore({StoreFormat::Firefox, "Firefox", "default", firefoxStore});
        fs::create_directories(chromeDir);
        fs::create_directories(firefoxDir);
        if (makeStores) {
            test::createChromeStore(chromeStore, {});
            test::createFirefoxStore(firefoxStore, {});
        }
    }

    std::string ieFile(const std::string& name) { return dir / ("ie/" + name); }

    // A record with its severity code.
    void record(const StoreKey& key, std::int32_t severity) {
        const StoreIndex store = std::holds_alternative<FirefoxRowKey>(key) ? 1 : 0;
        judge(test::appendKey(table, key, store), severity);
    }
    void judge(RecordId id, std::int32_t severity) {
        if (severity != static_cast<std::int32_t>(Severity::NotAnalysed))
            table.setVerdict(id, static_cast<Severity>(severity), "");
    }

    void run() {
        const auto tracking = table.trackingRecords().size();
        PhaseCallbacks callbacks;
        callbacks.progress = [this, tracking](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, tracking);
            const auto index = static_cast<std::int32_t>(done);
            progress.push_back(index);
            onProgress(index);
        };
        callbacks.cancelled = [this] { return stopAsked; };
        result = removeTrackingCookies(table, {keep, backupFolder}, callbacks);
    }

    // The records left, as "browser:id:severity", in the order appended.
    std::vector<std::string> records() {
        std::vector<std::string> result;
        for (const auto id : table.allRecords()) {
            const CookieRecord& r = table.record(id);
            result.push_back(std::to_string(static_cast<int>(r.browser())) + ":" + r.id + ":" +
                             std::to_string(static_cast<int>(r.severity)));
        }
        return result;
    }

    std::vector<std::string> told() const { return test::toldOf(result); }

    std::vector<std::string> chromeRows() {
        SqliteFile store(chromeStore);
        return store.rows("SELECT creation_utc, host_key, name, path FROM cookies ORDER BY rowid");
    }
    std::vector<std::string> firefoxIds() {
        SqliteFile store(firefoxStore);
        return store.rows("SELECT id FROM moz_cookies ORDER BY id");
    }
};

// Firefox rows 1 to n, each of its own site.
std::vector<FirefoxStoreRow> firefoxSites(int n) {
    std::vector<FirefoxStoreRow> rows;
    for (int id = 1; id <= n; ++id) rows.push_back({id, "n", "site" + std::to_string(id) + ".test", "/"});
    return rows;
}

// The key of row id of firefoxSites.
FirefoxRowKey siteKey(std::int64_t id) {
    return FirefoxRowKey{id, "", "site" + std::to_string(id) + ".test", "n", "/"};
}

// Gives every record of the table the verdict, as the analysis does.
void judgeAll(CookieTable& table, Severity severity) {
    for (const auto id : table.allRecords()) table.setVerdict(id, severity, "");
}

std::vector<std::int32_t> oneTo(std::int32_t n) {
    std::vector<std::int32_t> values;
    for (std::int32_t i = 1; i <= n; ++i) values.push_back(i);
    return values;
}

TEST(CookieRemoval, RemovesOnlyTrackingCookiesFromEveryStoreAndTheirRecords) {
    RemovalRun run;
    test::addChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""},
                                          {2000, "news.test", "pref", "/", ""},
                                          {3000, ".ads.test", "id", "/", ""}});
    test::addFirefoxRows(run.firefoxStore, firefoxSites(4));
    test::writeFile(run.ieFile("a.txt"), "uid\n1\ntracker.test/\n");
    test::writeFile(run.ieFile("b.txt"), "pref\n1\nnews.test/\n");

    run.record(ChromeRowKey{1000, ".tracker.test", "uid", "/"}, 2);
    run.record(ChromeRowKey{2000, "news.test", "pref", "/"}, 1);
    run.record(siteKey(1), 2);
    run.record(IeFileKey{run.ieFile("a.txt")}, 2);
    run.record(siteKey(2), 0);
    run.record(IeFileKey{run.ieFile("a.txt")}, 2);  // a second cookie of the same file
    run.record(ChromeRowKey{3000, ".ads.test", "id", "/"}, 2);
    run.record(siteKey(3), -1);
    run.record(siteKey(4), 2);
    run.record(IeFileKey{run.ieFile("b.txt")}, 1);
    run.record(ChromeRowKey{4000, "gone.test", "x", "/"}, 2);  // already deleted by the browser
    run.run();

    EXPECT_EQ(run.chromeRows(), (std::vector<std::string>{"2000|news.test|pref|/"}));
    EXPECT_EQ(run.firefoxIds(), (std::vector<std::string>{"2", "3"}));
    EXPECT_FALSE(fs::exists(run.ieFile("a.txt")));
    EXPECT_TRUE(fs::exists(run.ieFile("b.txt")));
    EXPECT_EQ(run.records(),
              (std::vector<std::string>{"1:2000:1", "2:2:0", "2:3:-1", "0:" + run.ieFile("b.txt") + ":1"}));
    EXPECT_EQ(run.progress, oneTo(7));
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
    EXPECT_EQ(run.told(), std::vector<std::string>{
                              "Removed 6 tracking cookies. 1 had changed since it was listed and was left alone."});
    EXPECT_FALSE(run.result.backupPath.empty());
    EXPECT_EQ(test::integrityCheck(run.chromeStore), "ok");
    EXPECT_EQ(test::integrityCheck(run.firefoxStore), "ok");
    EXPECT_FALSE(fs::exists(run.firefoxStore + "-wal")) << "the removal's connection was left open";
}

// Current Chrome keeps creation_utc apart from its unique key: cookies set in one microsecond share
// it, and the deletion must take the tracking cookie alone.
TEST(CookieRemoval, ChromeCookiesSharingACreationTimeLoseOnlyTheTrackingOne) {
    RemovalRun run;
    test::addChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""},
                                          {1000, ".bank.test", "uid", "/", ""},
                                          {1000, ".tracker.test", "session", "/", ""},
                                          {1000, ".tracker.test", "uid", "/login", ""}});
    run.record(ChromeRowKey{1000, ".tracker.test", "uid", "/"}, 2);
    run.record(ChromeRowKey{1000, ".bank.test", "uid", "/"}, 1);
    run.record(ChromeRowKey{1000, ".tracker.test", "session", "/"}, 1);
    run.record(ChromeRowKey{1000, ".tracker.test", "uid", "/login"}, 1);
    run.run();
    EXPECT_EQ(run.chromeRows(), (std::vector<std::string>{"1000|.bank.test|uid|/", "1000|.tracker.test|session|/",
                                                          "1000|.tracker.test|uid|/login"}));
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
}

TEST(CookieRemoval, NoTrackingRecordEndsWithNothingToTell) {
    RemovalRun run;
    test::addFirefoxRows(run.firefoxStore, firefoxSites(1));
    run.record(siteKey(1), 1);
    run.run();
    EXPECT_TRUE(run.progress.empty());
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
    EXPECT_TRUE(run.told().empty());
    EXPECT_TRUE(run.result.backupPath.empty());
    EXPECT_EQ(run.firefoxIds(), (std::vector<std::string>{"1"}));
}

struct LockCase {
    const char* name;
    Browser lockedBrowser;
    // A locked Chrome store (rollback journal) cannot even be read for the backup, so nothing goes;
    // a locked Firefox store (WAL) can, and the run stops at its first deletion.
    bool backedUp;
    const char* failure;
};

class RemovalLockedStore : public testing::TestWithParam<LockCase> {};

// A browser that started after the guard holds its store: the run stops before that store's first
// deletion with the engine's message, the other records stay tracking, and the run tells what it did.
TEST_P(RemovalLockedStore, StopsAtTheLockedStoreAndTellsWhy) {
    RemovalRun run;
    test::addChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""}});
    test::addFirefoxRows(run.firefoxStore, {{1, "uid", "tracker.test", "/"}});
    test::writeFile(run.ieFile("a.txt"), "uid\n1\ntracker.test/\n");
    const bool chromeLocked = GetParam().lockedBrowser == Browser::Chrome;
    run.record(IeFileKey{run.ieFile("a.txt")}, 2);
    if (chromeLocked) {
        run.record(ChromeRowKey{1000, ".tracker.test", "uid", "/"}, 2);
        run.record(siteKey(1), 2);
    } else {
        run.record(siteKey(1), 2);
        run.record(ChromeRowKey{1000, ".tracker.test", "uid", "/"}, 2);
    }

    SqliteFile browser(chromeLocked ? run.chromeStore : run.firefoxStore);
    browser.exec("BEGIN EXCLUSIVE");
    run.run();
    browser.exec("ROLLBACK");

    EXPECT_EQ(run.result.outcome, PhaseOutcome::Failed);
    EXPECT_EQ(run.result.failure, GetParam().failure);
    const std::string ieRecord = "0:" + run.ieFile("a.txt") + ":2";
    if (GetParam().backedUp) {
        EXPECT_EQ(run.progress, oneTo(1));
        EXPECT_FALSE(fs::exists(run.ieFile("a.txt")));
        EXPECT_EQ(run.records(), (std::vector<std::string>{"2:1:2", "1:1000:2"}));
        EXPECT_FALSE(run.result.backupPath.empty()) << "the removed cookie file is in the backup";
    } else {
        EXPECT_TRUE(run.progress.empty());
        EXPECT_TRUE(fs::exists(run.ieFile("a.txt")));
        EXPECT_EQ(run.records(), (std::vector<std::string>{ieRecord, "1:1000:2", "2:1:2"}));
        EXPECT_TRUE(run.result.backupPath.empty());
        EXPECT_TRUE(fs::is_empty(run.backupFolder)) << "no backup is left of a run that removed nothing";
    }
    EXPECT_EQ(run.chromeRows().size(), 1u);
    EXPECT_EQ(run.firefoxIds().size(), 1u);
    EXPECT_EQ(test::integrityCheck(run.chromeStore), "ok");
    EXPECT_EQ(test::integrityCheck(run.firefoxStore), "ok");
}

INSTANTIATE_TEST_SUITE_P(Stores, RemovalLockedStore,
                         testing::Values(LockCase{"Chrome", Browser::Chrome, false,
                                                  "SQLite Error 5 - database is locked. No cookie was removed; 3 "
                                                  "tracking cookies were left in place and stay listed."},
                                         LockCase{"Firefox", Browser::Firefox, true,
                                                  "SQLite Error 5 - database is locked. Removed 1 tracking cookie "
                                                  "before it; 2 tracking cookies were left in place and stay "
                                                  "listed."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Firefox gives the id of a deleted cookie to the next new cookie of any site, and Chrome rows come
// and go too: between listing and removal the user's bank logins took the places of tracking
// cookies. None of them goes, and the user is told how many cookies were left alone.
TEST(CookieRemoval, RowsReplacedSinceTheyWereListedAreLeftAloneAndCounted) {
    RemovalRun run;
    test::addFirefoxRows(
        run.firefoxStore,
        {{1, "uid", ".tracker.test", "/"}, {2, "uid", ".tracker.test", "/a"}, {3, "id", "ads.test", "/"}});
    test::addChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""}, {2000, ".ads.test", "id", "/", ""}});
    FirefoxFormat().readCookies(run.firefoxStore, run.table, 1);
    ChromiumFormat().readCookies(run.chromeStore, run.table, 0);
    judgeAll(run.table, Severity::Tracking);

    test::executeSql(run.firefoxStore, "DELETE FROM moz_cookies WHERE id IN (1, 2)");
    test::addFirefoxRows(run.firefoxStore, {{1, "login", ".bank.test", "/"}, {2, "uid", ".tracker.test", "/b"}});
    test::executeSql(run.chromeStore, "DELETE FROM cookies WHERE creation_utc = 1000");
    test::addChromeRows(run.chromeStore, {{1000, ".bank.test", "login", "/", ""}});
    run.run();

    EXPECT_EQ(test::SqliteFile(run.firefoxStore).rows("SELECT id, host, name, path FROM moz_cookies ORDER BY id"),
              (std::vector<std::string>{"1|.bank.test|login|/", "2|.tracker.test|uid|/b"}));
    EXPECT_EQ(run.chromeRows(), (std::vector<std::string>{"1000|.bank.test|login|/"}));
    EXPECT_EQ(run.told(), std::vector<std::string>{
                              "Removed 2 tracking cookies. 3 had changed since they were listed and were left alone."});
    EXPECT_TRUE(run.records().empty()) << "the cookies listed are gone from the stores";
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
}

// Firefox tells cookies of one site apart by their partition and container: the same id, host,
// name and path in another partition is another cookie.
TEST(CookieRemoval, FirefoxRowOfAnotherPartitionIsLeftAlone) {
    RemovalRun run;
    test::addFirefoxRows(run.firefoxStore, {{1, "uid", ".tracker.test", "/"}});
    FirefoxFormat().readCookies(run.firefoxStore, run.table, 1);
    judgeAll(run.table, Severity::Tracking);
    test::executeSql(run.firefoxStore, "UPDATE moz_cookies SET originAttributes = '^userContextId=2'");
    run.run();
    EXPECT_EQ(run.firefoxIds(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(run.told(), std::vector<std::string>{
                              "Removed 0 tracking cookies. 1 had changed since it was listed and was left alone."});
}

// Chrome partitions cookies by their top frame site: the same creation time, host, name and path
// under another top frame site is another cookie, and stays.
TEST(CookieRemoval, ChromeRowOfAnotherTopFrameSiteStays) {
    RemovalRun run;
    test::addChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", "https://shop.test"},
                                          {1000, ".tracker.test", "uid", "/", "https://news.test"}});
    ChromiumFormat().readCookies(run.chromeStore, run.table, 0);
    for (const auto id : run.table.allRecords())
        if (std::get<ChromeRowKey>(run.table.record(id).key).topFrameSiteKey == "https://shop.test")
            run.table.setVerdict(id, Severity::Tracking, "");
    run.run();
    EXPECT_EQ(test::SqliteFile(run.chromeStore).rows("SELECT top_frame_site_key FROM cookies"),
              std::vector<std::string>{"https://news.test"});
    EXPECT_EQ(run.told(), std::vector<std::string>{"Removed 1 tracking cookie."});
}

// A NUL inside a text column is part of the value: the deletion matches every byte of it.
TEST(CookieRemoval, ChromeRowWithANulInItsHostAndNameIsRemoved) {
    RemovalRun run;
    test::addChromeRows(run.chromeStore,
                        {{1000, std::string(".tracker.test\0.bank.test", 24), std::string("uid\0x", 5), "/", ""}});
    ChromiumFormat().readCookies(run.chromeStore, run.table, 0);
    ASSERT_EQ(run.table.allRecords().size(), 1u);
    const auto shown = run.table.record(run.table.view(std::nullopt, ViewOrder::Appended).at(0));
    EXPECT_EQ(shown.domain, "tracker.test") << "the grid shows the text before the NUL";
    EXPECT_EQ(shown.name, "uid");
    judgeAll(run.table, Severity::Tracking);
    run.run();
    EXPECT_TRUE(run.chromeRows().empty());
    EXPECT_EQ(run.told(), std::vector<std::string>{"Removed 1 tracking cookie."});
}

// A shortened path may name another file: ".../trk.txt" is the first 255 bytes of ".../trk.txt.txt".
TEST(CookieRemoval, CookieFileIsRemovedByItsWholePath) {
    RemovalRun run;
    const std::string base = run.dir / "ie";
    const std::string folder = base + "/" + std::string(255 - base.size() - std::string("//trk.txt").size(), 'f');
    const std::string safeFile = folder + "/trk.txt";
    const std::string trackerFile = safeFile + ".txt";
    ASSERT_EQ(safeFile.size(), 255u);
    ASSERT_EQ(trackerFile.size(), 259u);
    test::writeFile(safeFile, "sid\n1\nshop.test/\n");
    test::writeFile(trackerFile, "uid\n1\ntracker.test/\n");
    IeCookieFiles().readFolder(folder, run.table);
    for (const auto id : run.table.recordsOfDomain("tracker.test"))
        run.table.setVerdict(id, Severity::Tracking, "Tracking cookie");
    for (const auto id : run.table.recordsOfDomain("shop.test"))
        run.table.setVerdict(id, Severity::Safe, "Safe cookie");
    run.run();
    EXPECT_TRUE(fs::exists(safeFile));
    EXPECT_FALSE(fs::exists(trackerFile));
    EXPECT_EQ(run.told(), std::vector<std::string>{"Removed 1 tracking cookie."});
}

// Deleting an Internet Explorer file takes every cookie in it: a file that also holds a cookie
// that is not tracking stays whole, and its tracking cookies stay listed and are counted.
TEST(CookieRemoval, ACookieFileHoldingOtherCookiesStays) {
    RemovalRun run;
    const std::string folder = run.dir / "ie";
    test::writeFile(folder + "/mixed.txt", "uid\n1\ntracker.test/\n0\n*\nsid\n1\nshop.test/\n0\n*\n");
    test::writeFile(folder + "/trackers.txt", "uid\n1\ntracker.test/\n0\n*\nid\n1\nads.test/\n0\n*\n");
    IeCookieFiles().readFolder(folder, run.table);
    for (const auto* domain : {"tracker.test", "ads.test"})
        for (const auto id : run.table.recordsOfDomain(domain)) run.table.setVerdict(id, Severity::Tracking, "");
    for (const auto id : run.table.recordsOfDomain("shop.test")) run.table.setVerdict(id, Severity::Safe, "");
    run.run();
    EXPECT_TRUE(fs::exists(folder + "/mixed.txt"));
    EXPECT_FALSE(fs::exists(folder + "/trackers.txt"));
    EXPECT_EQ(run.records(),
              (std::vector<std::string>{"0:" + folder + "/mixed.txt:2", "0:" + folder + "/mixed.txt:1"}));
    EXPECT_EQ(run.told(), std::vector<std::string>{"Removed 2 tracking cookies. 1 was left: its cookie file also "
                                                   "holds cookies that are not tracking."});
}

// Commits rows to a WAL store and ends the process before any checkpoint, as a crashed browser
// does: the rows are in the store's -wal file only.
void commitAndCrash(const std::string& store, const std::string& sql) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool done =
            sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, ("PRAGMA wal_autocheckpoint=0;" + sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(done ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class RemovalHardLinkedStore : public testing::TestWithParam<bool> {};

// SQLite keeps a store's -wal and -journal beside the name it opens: writing a file that a second
// name reaches (a hard link) would damage the rows the other name's journal holds. Such a store is
// read, its tracking rows stay listed, and the end box says why; both names stay sound.
TEST_P(RemovalHardLinkedStore, IsReadButNeverWritten) {
    const bool leftoverWal = GetParam();
    RemovalRun run;
    const std::string secondName = run.dir / "second/cookies.sqlite";
    test::addFirefoxRows(run.firefoxStore, firefoxSites(2));
    if (leftoverWal)
        commitAndCrash(run.firefoxStore,
                       "INSERT INTO moz_cookies (id, name, host, path, originAttributes) "
                       "VALUES (3, 'n', 'site3.test', '/', '');");
    fs::create_directories(run.dir / "second");
    fs::create_hard_link(run.firefoxStore, secondName);
    readCookies(run.table, "", {});
    ASSERT_EQ(run.table.allRecords().size(), leftoverWal ? 3u : 2u);
    judgeAll(run.table, Severity::Tracking);
    // The same row through the second name, as a table listing both would hold it.
    const auto second = run.table.addStore({StoreFormat::Firefox, "Firefox", "second", secondName});
    run.judge(test::appendKey(run.table, siteKey(1), second), 2);
    run.run();

    const auto left = leftoverWal ? 4u : 3u;
    EXPECT_EQ(run.table.trackingRecords().size(), left);
    EXPECT_EQ(run.told(),
              std::vector<std::string>{"Removed 0 tracking cookies. " + std::to_string(left) +
                                       " were left: their cookie stores have more than one name (a hard link), so "
                                       "they are only read."});
    EXPECT_EQ(run.firefoxIds(),
              leftoverWal ? (std::vector<std::string>{"1", "2", "3"}) : (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(test::integrityCheck(run.firefoxStore), "ok");
    EXPECT_EQ(test::integrityCheck(secondName), "ok");
}

INSTANTIATE_TEST_SUITE_P(Journals, RemovalHardLinkedStore, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "LeftoverWal" : "NoWal"); });

// Two profiles may hold rows with the same key: each record's row is deleted from its own store only.
TEST(CookieRemoval, EachRecordGoesBackToItsOwnStore) {
    RemovalRun run;
    const std::string otherStore = run.dir / "other-cookies.sqlite";
    test::addFirefoxRows(run.firefoxStore, firefoxSites(2));
    test::createFirefoxStore(otherStore, firefoxSites(2));
    const auto other = run.table.addStore({StoreFormat::Firefox, "LibreWolf", "default", otherStore});
    run.record(siteKey(1), 2);
    run.record(siteKey(2), 1);
    run.judge(test::appendKey(run.table, siteKey(2), other), 2);
    run.run();
    EXPECT_EQ(run.firefoxIds(), std::vector<std::string>{"2"});
    EXPECT_EQ(SqliteFile(otherStore).rows("SELECT id FROM moz_cookies ORDER BY id"), std::vector<std::string>{"1"});
    EXPECT_EQ(run.told(), std::vector<std::string>{"Removed 2 tracking cookies."});
}

// A store that is gone is reported, and never created as an empty file in the browser's profile.
TEST(CookieRemoval, MissingStoreIsNotCreated) {
    RemovalRun run(false);
    run.record(siteKey(1), 2);
    run.run();
    EXPECT_EQ(run.told(), std::vector<std::string>{"SQLite Error 14 - unable to open database file. No cookie was "
                                                   "removed; 1 tracking cookie was left in place and stays listed."});
    EXPECT_EQ(run.records(), (std::vector<std::string>{"2:1:2"}));
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Failed);
    EXPECT_FALSE(fs::exists(run.chromeStore));
    EXPECT_FALSE(fs::exists(run.firefoxStore));
}

TEST(CookieRemoval, MissingStoreWithoutTrackingCookiesIsNoError) {
    RemovalRun run(false);
    run.record(siteKey(1), 1);
    run.run();
    EXPECT_TRUE(run.told().empty());
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Done);
    EXPECT_FALSE(fs::exists(run.chromeStore));
    EXPECT_FALSE(fs::exists(run.firefoxStore));
}

// Closing the window during a run asks it to stop: it ends after the record in hand, closes the
// stores and leaves the rest tracking.
TEST(CookieRemovalStop, EndsAfterTheCurrentRecordAndClosesTheStores) {
    RemovalRun run;
    test::addFirefoxRows(run.firefoxStore, firefoxSites(4));
    for (int id = 1; id <= 4; ++id) run.record(siteKey(id), 2);
    run.onProgress = [&](std::int32_t index) {
        if (index == 2) run.stopAsked = true;
    };
    run.run();
    EXPECT_EQ(run.result.outcome, PhaseOutcome::Cancelled);
    EXPECT_EQ(run.firefoxIds(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(run.table.trackingRecords().size(), 2u);
    EXPECT_FALSE(fs::exists(run.firefoxStore + "-wal")) << "the removal's connection was left open";
    EXPECT_EQ(test::integrityCheck(run.firefoxStore), "ok");
}

// The removal is a plain function a caller with no window runs: cancelled after the first record,
// it ends there, tells what it did, and leaves the rest tracking in store and table.
TEST(CookieRemoval, ACancelEndsTheRunAfterTheRecordInHand) {
    RemovalRun run;
    test::addFirefoxRows(run.firefoxStore, firefoxSites(3));
    for (std::int64_t id = 1; id <= 3; ++id) run.record(siteKey(id), 2);
    std::vector<std::string> progress;
    PhaseCallbacks callbacks;
    callbacks.progress = [&](std::size_t done, std::size_t total) {
        progress.push_back(std::to_string(done) + "/" + std::to_string(total));
    };
    callbacks.cancelled = [&] { return !progress.empty(); };

    const auto result = removeTrackingCookies(run.table, {run.keep, run.backupFolder}, callbacks);

    EXPECT_EQ(result.outcome, PhaseOutcome::Cancelled);
    EXPECT_EQ(progress, std::vector<std::string>{"1/3"});
    EXPECT_EQ(result.summary(), "Removed 1 tracking cookie.");
    EXPECT_EQ(run.firefoxIds(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(run.table.trackingRecords().size(), 2u);
    EXPECT_FALSE(fs::exists(run.firefoxStore + "-wal")) << "the store was left open";
}

struct FailedTransactionCase {
    const char* name;
    std::chrono::milliseconds transactionTime;
    std::vector<std::string> idsLeft;
    std::size_t trackingLeft;
    const char* failure;
};

class RemovalFailedTransaction : public testing::TestWithParam<FailedTransactionCase> {};

// The store refuses the third deletion (a trigger stands for a disk that fills or a lock taken
// mid-run). The transaction it falls in is rolled back whole: the cookies deleted in it before are
// back in the store and still listed, and none of them is counted or kept in the backup as removed.
// Those of transactions committed before are gone for good.
TEST_P(RemovalFailedTransaction, RollsBackItsTransactionWholeAndSaysWhatItLeft) {
    RemovalRun run;
    test::addFirefoxRows(run.firefoxStore, firefoxSites(4));
    for (int id = 1; id <= 4; ++id) run.record(siteKey(id), 2);
    test::executeSql(run.firefoxStore,
                     "CREATE TRIGGER refuse BEFORE DELETE ON moz_cookies WHEN old.id = 3 "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto before = test::dumpRows(run.firefoxStore, "moz_cookies");

    std::vector<std::size_t> progress;
    PhaseCallbacks callbacks;
    callbacks.progress = [&](std::size_t done, std::size_t) { progress.push_back(done); };
    const auto result =
        removeTrackingCookies(run.table, {run.keep, run.backupFolder, GetParam().transactionTime}, callbacks);

    EXPECT_EQ(result.outcome, PhaseOutcome::Failed);
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(run.firefoxIds(), GetParam().idsLeft);
    EXPECT_EQ(run.table.trackingRecords().size(), GetParam().trackingLeft);
    EXPECT_EQ(test::integrityCheck(run.firefoxStore), "ok");
    if (result.tally.removed == 0) {
        EXPECT_TRUE(result.backupPath.empty());
        EXPECT_TRUE(fs::is_empty(run.backupFolder)) << "no backup is left of a run that removed nothing";
        return;
    }
    const auto report = restoreBackup(result.backupPath, [] { return true; });
    EXPECT_EQ(report.restored, result.tally.removed);
    EXPECT_EQ(test::dumpRows(run.firefoxStore, "moz_cookies"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Transactions, RemovalFailedTransaction,
    testing::Values(
        FailedTransactionCase{"AllInOne",
                              std::chrono::hours(1),
                              {"1", "2", "3", "4"},
                              4,
                              "SQLite Error 19 - refused. No cookie was removed; 4 tracking cookies were left in "
                              "place and stay listed."},
        FailedTransactionCase{"OneARow",
                              std::chrono::milliseconds(0),
                              {"3", "4"},
                              2,
                              "SQLite Error 19 - refused. Removed 2 tracking cookies before it; 2 tracking cookies "
                              "were left in place and stay listed."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
