#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inventory/CookieLoad.h"
#include "removal/BackupCatalog.h"
#include "removal/BackupFile.h"
#include "removal/Restore.h"
#include "support/BrowserStores.h"
#include "support/ChromeStoreShapes.h"
#include "support/RemovalRunner.h"
#include "support/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::dumpRows;
using test::executeSql;

const auto noBrowserRuns = [] { return true; };

// Larger than a page cache of one page: the change reaches the file, its journal beside it, before
// its commit.
constexpr const char* kSpillingChange =
    "CREATE TABLE spill AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
    "SELECT i, randomblob(200) FROM n";

// Runs write in a child process, which write kills outright while its connections are open: no
// clean-up runs, and the journal it leaves is hot.
void killedWhileWriting(const std::function<void()>& write) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        write();
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// A Chrome and a Firefox profile whose cookies are all judged tracking, with every column filled
// with bytes of its own: partitioned rows, NULs and high bytes in blobs, Firefox containers.
struct Profiles {
    test::TempDir dir;
    std::string chrome = dir / "chrome/Cookies";
    std::string firefox = dir / "firefox/cookies.sqlite";
    std::string backups = dir / "backups";
    KeepList keep;

    Profiles() {
        fs::create_directories(dir / "chrome");
        fs::create_directories(dir / "firefox");
        test::createChromeStore(chrome, {{1000, ".tracker.test", "uid", "/", ""},
                                         {1000, ".tracker.test", "uid", "/", "https://shop.test"},
                                         {2000, "ads.test", "id", "/x", ""}});
        executeSql(chrome,
                   "UPDATE cookies SET encrypted_value = x'763130' || randomblob(20) || x'00ff00', "
                   "value = 'plain' || creation_utc, expires_utc = 13500000000000000 + rowid, "
                   "samesite = -1, source_port = 8443, has_cross_site_ancestor = (top_frame_site_key <> '')");
        test::createFirefoxStore(firefox, {{1, "uid", ".tracker.test", "/"}, {2, "id", "ads.test", "/"}});
        executeSql(firefox,
                   "INSERT INTO moz_cookies (id, originAttributes, name, value, host, path, expiry, lastAccessed, "
                   "creationTime, isSecure, isHttpOnly, sameSite, rawSameSite, schemeMap, isPartitionedAttributeSet) "
                   "VALUES (3, '^partitionKey=%28https%2Cshop.test%29', 'uid', 'p\u00e9', '.tracker.test', '/', "
                   "1900000000, 1700000000000001, 1700000000000002, 1, 1, 2, 2, 2, 1);"
                   "UPDATE moz_cookies SET value = 'value-' || id WHERE id < 3");
    }

    // Loads both stores and gives every record the verdict tracking.
    std::unique_ptr<CookieTable> load() {
        auto table = std::make_unique<CookieTable>();
        table->addStore({StoreFormat::Chromium, "Chromium", "Default", chrome});
        table->addStore({StoreFormat::Firefox, "Firefox ESR", "default-esr", firefox});
        readCookies(*table, "", {});
        for (const auto id : table->allRecords()) table->setVerdict(id, Severity::Tracking, "Tracking cookie");
        return table;
    }

    test::RemovalOutcome remove(CookieTable& table, const std::function<void(std::int32_t)>& afterEach = {}) {
        return test::runRemoval(table, keep, backups, afterEach);
    }

    std::vector<std::string> chromeRows() const { return dumpRows(chrome, "cookies"); }
    std::vector<std::string> firefoxRows() const { return dumpRows(firefox, "moz_cookies"); }
};

TEST(RemovalBackup, RemoveThenRestoreGivesBackEveryRowByteForByte) {
    Profiles profiles;
    const auto chromeBefore = profiles.chromeRows();
    const auto firefoxBefore = profiles.firefoxRows();
    auto table = profiles.load();

    const auto removal = profiles.remove(*table);
    EXPECT_EQ(removal.told, std::vector<std::string>{"Removed 6 tracking cookies."});
    ASSERT_FALSE(removal.backupPath.empty());
    EXPECT_TRUE(profiles.chromeRows().empty());
    EXPECT_TRUE(profiles.firefoxRows().empty());
    EXPECT_EQ(fs::status(removal.backupPath).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(profiles.backups).permissions() & fs::perms::all, fs::perms::owner_all);

    const auto report = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(restoreSummary(report), "Restored 6 cookies.");
    EXPECT_EQ(profiles.chromeRows(), chromeBefore);
    EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
    EXPECT_EQ(test::integrityCheck(profiles.chrome), "ok");
    EXPECT_EQ(test::integrityCheck(profiles.firefox), "ok");

    // Every row is marked restored: a second restore puts nothing back twice.
    EXPECT_EQ(restoreSummary(restoreBackup(removal.backupPath, noBrowserRuns)), "Restored 0 cookies.");
    EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
}

TEST(RemovalBackup, KeptSitesStayAndAreCounted) {
    Profiles profiles;
    profiles.keep = KeepList::parse("# logins\nTRACKER.test\n");
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    EXPECT_EQ(removal.told, std::vector<std::string>{"Removed 2 tracking cookies. 4 kept at your request."});
    EXPECT_EQ(test::SqliteFile(profiles.chrome).rows("SELECT host_key FROM cookies"),
              (std::vector<std::string>{".tracker.test", ".tracker.test"}));
    EXPECT_EQ(test::SqliteFile(profiles.firefox).rows("SELECT id FROM moz_cookies ORDER BY id"),
              (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(table->trackingRecords().size(), 4u) << "kept records stay listed";
}

TEST(RemovalBackup, ARunThatKeepsEveryTrackingCookieStillSaysSo) {
    Profiles profiles;
    profiles.keep = KeepList::parse("tracker.test\nads.test\n");
    auto table = profiles.load();
    const auto chromeBefore = profiles.chromeRows();
    const auto removal = profiles.remove(*table);
    EXPECT_EQ(removal.told, std::vector<std::string>{"Removed 0 tracking cookies. 6 kept at your request."});
    EXPECT_EQ(profiles.chromeRows(), chromeBefore);
}

// The user's browser made new cookies since the removal: one with a removed cookie's unique key
// (it stays, the backup's is left and counted), and one that took a removed cookie's Firefox id
// (the removed cookie comes back under a fresh id).
TEST(RemovalBackup, TakenKeyIsLeftAndCountedAndTakenIdIsReplaced) {
    Profiles profiles;
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    test::addChromeRows(profiles.chrome, {{5000, "ads.test", "id", "/x", ""}});
    executeSql(profiles.chrome, "UPDATE cookies SET value = 'new', source_port = 8443");
    test::addFirefoxRows(profiles.firefox, {{2, "login", "bank.test", "/"}});

    const auto report = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(restoreSummary(report),
              "Restored 5 cookies. 1 was left: another cookie with the same name has taken its place.");
    EXPECT_EQ(test::SqliteFile(profiles.chrome).rows("SELECT value FROM cookies WHERE host_key = 'ads.test'"),
              std::vector<std::string>{"new"});
    EXPECT_EQ(test::SqliteFile(profiles.firefox).rows("SELECT host, value FROM moz_cookies WHERE id = 2"),
              std::vector<std::string>{"bank.test|v"});
    EXPECT_EQ(test::SqliteFile(profiles.firefox).rows("SELECT count(*) FROM moz_cookies WHERE value = 'value-2'"),
              std::vector<std::string>{"1"});

    // The left one comes back once its place is free again, and the rest are not restored twice.
    executeSql(profiles.chrome, "DELETE FROM cookies WHERE value = 'new'");
    EXPECT_EQ(restoreSummary(restoreBackup(removal.backupPath, noBrowserRuns)), "Restored 1 cookie.");
}

TEST(RemovalBackup, RestoreStoppedHalfwayPutsBackTheRestNextTime) {
    Profiles profiles;
    const auto firefoxBefore = profiles.firefoxRows();
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);

    int done = 0;
    PhaseCallbacks stopAfterTwo;
    stopAfterTwo.progress = [&](std::size_t count, std::size_t total) {
        done = static_cast<int>(count);
        EXPECT_EQ(total, 6u);
    };
    stopAfterTwo.cancelled = [&] { return done == 2; };
    const auto first = restoreBackup(removal.backupPath, noBrowserRuns, stopAfterTwo);
    EXPECT_TRUE(first.cancelled);
    EXPECT_EQ(first.restored, 2);

    const auto second = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(second.restored, 4);
    EXPECT_EQ(second.alreadyThere + second.taken, 0);
    EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
}

TEST(RemovalBackup, RestoreRunsTheBrowserGuardFirst) {
    Profiles profiles;
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    const auto report = restoreBackup(removal.backupPath, [] { return false; });
    EXPECT_TRUE(report.browsersRunning);
    EXPECT_TRUE(profiles.chromeRows().empty());
    EXPECT_EQ(listBackups(profiles.backups).at(0).profiles.at(0).toRestore, 3);
}

// A browser update changed the table: the store is refused with a sentence and the other comes back.
TEST(RemovalBackup, StoreThatChangedItsColumnsIsRefused) {
    Profiles profiles;
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    executeSql(profiles.chrome, "ALTER TABLE cookies DROP COLUMN source_type");
    const auto report = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(restoreSummary(report),
              "Restored 3 cookies. The 3 cookies of Chromium (Default) were not restored: its cookie store has "
              "changed its form since the backup (the browser was updated).");
    EXPECT_TRUE(profiles.chromeRows().empty());
}

TEST(RemovalBackup, BackupsAreListedAndOldOnesDeleted) {
    Profiles profiles;
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    test::writeFile(profiles.backups + "/removal-20200101-000000.sqlite", "not a database");

    const auto backups = listBackups(profiles.backups);
    ASSERT_EQ(backups.size(), 1u) << "a file that is no backup is passed over";
    EXPECT_EQ(backups[0].path, removal.backupPath);
    ASSERT_EQ(backups[0].profiles.size(), 2u);
    EXPECT_EQ(backups[0].profiles[0].browser, "Firefox ESR");
    EXPECT_EQ(backups[0].profiles[0].profile, "default-esr");
    EXPECT_EQ(backups[0].profiles[0].cookies, 3);
    EXPECT_EQ(backups[0].profiles[1].browser, "Chromium");
    EXPECT_EQ(backups[0].profiles[1].profile, "Default");
    EXPECT_EQ(backups[0].profiles[1].cookies, 3);

    // A stop asked for before the first file reads nothing and deletes nothing.
    const StopAsked stopAtOnce = [] { return true; };
    EXPECT_TRUE(listBackups(profiles.backups, stopAtOnce).empty());
    const auto now = std::chrono::system_clock::now();
    EXPECT_EQ(deleteOldBackups(profiles.backups, now + std::chrono::hours(24 * 31), kBackupMaxAge, stopAtOnce), 0);
    EXPECT_EQ(deleteOldBackups(profiles.backups, now + std::chrono::hours(24 * 29)), 0);
    EXPECT_EQ(deleteOldBackups(profiles.backups, now + std::chrono::hours(24 * 31)), 1);
    EXPECT_FALSE(fs::exists(removal.backupPath));
    EXPECT_TRUE(fs::exists(profiles.backups + "/removal-20200101-000000.sqlite")) << "not ours to judge";
}

// A run killed before its backup's first commit removed nothing and leaves a file that is no backup
// yet, beside its journal: it is not listed, and goes once its name says it is old. A fresh one may
// be a run under way in another process, and stays.
TEST(RemovalBackup, ABackupLeftUnfinishedByAKilledRunGoesWhenOld) {
    test::TempDir dir;
    const std::string folder = dir / "backups";
    const auto now = std::chrono::system_clock::now();
    const std::int64_t nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    std::vector<std::string> paths;
    for (const std::int64_t created : {std::int64_t{1577836800}, nowSeconds}) {  // 1 January 2020, and now
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BackupFile backup = BackupFile::create(folder, created);
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    for (const auto& entry : fs::directory_iterator(folder)) paths.push_back(entry.path().filename().string());
    std::sort(paths.begin(), paths.end());
    ASSERT_EQ(paths.size(), 4u);
    ASSERT_EQ(paths[0], "removal-20200101-000000.sqlite");
    ASSERT_EQ(paths[1], "removal-20200101-000000.sqlite-journal");

    EXPECT_TRUE(listBackups(folder).empty());
    EXPECT_EQ(deleteOldBackups(folder, now), 1);
    EXPECT_FALSE(fs::exists(folder + "/" + paths[0]));
    EXPECT_FALSE(fs::exists(folder + "/" + paths[1]));
    EXPECT_TRUE(fs::exists(folder + "/" + paths[2]));
    EXPECT_TRUE(fs::exists(folder + "/" + paths[3]));
}

// A run killed while it copied many cookies into a new backup leaves it beside a journal that a
// listing rolls back: the file holds no backup then, and still goes once its name says it is old.
TEST(RemovalBackup, ABackupLeftUnfinishedWhoseJournalWasRolledBackGoesWhenOld) {
    test::TempDir dir;
    const std::string folder = dir / "backups";
    killedWhileWriting([&] {
        BackupFile backup = BackupFile::create(folder, 1577836800);  // 1 January 2020
        backup.db().run("PRAGMA cache_size = 1");
        backup.db().run(kSpillingChange);
        raise(SIGKILL);
    });
    const std::string path = folder + "/removal-20200101-000000.sqlite";
    ASSERT_TRUE(fs::exists(path + "-journal"));

    EXPECT_TRUE(listBackups(folder).empty());
    EXPECT_FALSE(fs::exists(path + "-journal")) << "the listing rolled the journal back";
    EXPECT_EQ(deleteOldBackups(folder, std::chrono::system_clock::now()), 1);
    EXPECT_FALSE(fs::exists(path));
}

// The process dies between a copy and a deletion (killed, no clean-up): every cookie is in its
// store, in the backup, or in both, and the restore brings them all back as they were.
TEST(RemovalBackup, ProcessKilledInTheMiddleLosesNothing) {
    for (const int killedAfter : {1, 3, 5}) {
        SCOPED_TRACE(killedAfter);
        Profiles profiles;
        const auto chromeBefore = profiles.chromeRows();
        const auto firefoxBefore = profiles.firefoxRows();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto table = profiles.load();
            profiles.remove(*table, [&](std::int32_t handled) {
                if (handled == killedAfter) raise(SIGKILL);
            });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto backups = listBackups(profiles.backups);
        ASSERT_EQ(backups.size(), 1u);
        const auto report = restoreBackup(backups[0].path, noBrowserRuns);
        // Deletions of the transaction still open when the process died never happened.
        EXPECT_LE(report.restored, killedAfter);
        EXPECT_EQ(report.restored + report.alreadyThere, 6);
        EXPECT_EQ(profiles.chromeRows(), chromeBefore);
        EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
    }
}

struct FailedRestoreCase {
    const char* name;
    std::chrono::milliseconds transactionTime;
    std::int64_t restoredFirst;  // Chrome's three, and Firefox's that were committed before the failure
};

class RestoreFailedTransaction : public testing::TestWithParam<FailedRestoreCase> {};

// The Firefox store refuses its last row back, the partitioned one. The transaction it falls in is
// rolled back whole: its rows are neither in the store nor counted nor marked restored, so the next
// restore, the cause gone, puts back exactly those, once each.
TEST_P(RestoreFailedTransaction, RollsBackItsTransactionAndTheNextRestoreFinishes) {
    Profiles profiles;
    const auto chromeBefore = profiles.chromeRows();
    const auto firefoxBefore = profiles.firefoxRows();
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    executeSql(profiles.firefox,
               "CREATE TRIGGER refuse BEFORE INSERT ON moz_cookies WHEN new.id = 3 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    const auto first = restoreBackup(removal.backupPath, noBrowserRuns, {}, GetParam().transactionTime);
    EXPECT_EQ(first.restored, GetParam().restoredFirst);
    EXPECT_EQ(first.refused, std::vector<std::string>{"The cookies of Firefox ESR (default-esr) were not all "
                                                      "restored: SQLite Error 19 - refused."});
    EXPECT_EQ(profiles.chromeRows(), chromeBefore);
    EXPECT_EQ(profiles.firefoxRows().size(), static_cast<std::size_t>(GetParam().restoredFirst - 3));
    EXPECT_EQ(listBackups(profiles.backups).at(0).profiles.at(0).toRestore, 6 - GetParam().restoredFirst);

    executeSql(profiles.firefox, "DROP TRIGGER refuse");
    const auto second = restoreBackup(removal.backupPath, noBrowserRuns, {}, GetParam().transactionTime);
    EXPECT_EQ(second.restored, 6 - GetParam().restoredFirst);
    EXPECT_EQ(second.alreadyThere + second.taken, 0);
    EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
    EXPECT_EQ(test::integrityCheck(profiles.firefox), "ok");
}

INSTANTIATE_TEST_SUITE_P(Transactions, RestoreFailedTransaction,
                         testing::Values(FailedRestoreCase{"AllInOne", std::chrono::hours(1), 3},
                                         FailedRestoreCase{"OneARow", std::chrono::milliseconds(0), 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The process died between a store's commit and the backup's marks: the rows are back but not
// marked. The next restore finds them in place, marks them, and puts nothing back twice.
TEST(RemovalBackup, RowsBackButNotMarkedAreFoundInPlace) {
    Profiles profiles;
    const auto firefoxBefore = profiles.firefoxRows();
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    ASSERT_EQ(restoreBackup(removal.backupPath, noBrowserRuns).restored, 6);
    executeSql(removal.backupPath, "UPDATE rows SET restored = 0");

    const auto again = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(again.restored + again.taken, 0);
    EXPECT_EQ(again.alreadyThere, 6);
    EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
    EXPECT_EQ(listBackups(profiles.backups).at(0).profiles.at(0).toRestore, 0);
}

// A restore killed while it marked rows in the backup leaves the backup beside its hot journal: it is
// still listed and found by its id, as it was before the marks, and the next restore finishes it.
TEST(RemovalBackup, ABackupKilledWhileMarkedIsStillListedAndRestored) {
    Profiles profiles;
    const auto chromeBefore = profiles.chromeRows();
    auto table = profiles.load();
    const auto removal = profiles.remove(*table);
    killedWhileWriting([&] {
        test::SqliteFile backup(removal.backupPath);
        backup.exec("PRAGMA cache_size = 1; BEGIN; UPDATE rows SET restored = 1");
        backup.exec(kSpillingChange);
        raise(SIGKILL);
    });
    ASSERT_TRUE(fs::exists(removal.backupPath + "-journal"));

    const auto backups = listBackups(profiles.backups);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].profiles.at(1).toRestore, 3);
    const auto id = backupIdOf(fs::path(removal.backupPath).filename().string());
    ASSERT_TRUE(findBackup(profiles.backups, id).has_value());
    EXPECT_EQ(restoreBackup(removal.backupPath, noBrowserRuns).restored, 6);
    EXPECT_EQ(profiles.chromeRows(), chromeBefore);
}

struct SourceColumnCase {
    const char* name;
    test::ChromeStoreRow removed;
    test::ChromeStoreRow stays;  // alike but for one column of the store's unique key
};

void PrintTo(const SourceColumnCase& c, std::ostream* os) { *os << c.name; }

class ChromeRowsAlikeButForOneKeyColumn : public testing::TestWithParam<SourceColumnCase> {};

// Chrome keeps apart cookies alike in host, name, path and top frame site by the scheme and port of
// the page that set them and by whether a frame above it was of another site. Only the row listed
// as tracking goes; the other stays byte for byte, and the backup gives back the removed one alone.
TEST_P(ChromeRowsAlikeButForOneKeyColumn, OnlyTheListedRowGoesAndComesBack) {
    test::TempDir dir;
    const std::string store = dir / "Cookies";
    const std::string storeOfTheOther = dir / "Other";
    test::createChromeStore(store, {GetParam().removed, GetParam().stays});
    test::createChromeStore(storeOfTheOther, {GetParam().stays});
    const auto before = dumpRows(store, "cookies");
    CookieTable table;
    table.addStore({StoreFormat::Chromium, "Chromium", "Default", store});
    readCookies(table, "", {});
    ASSERT_EQ(table.allRecords().size(), 2u);
    // The record of the row to remove is told from the other by its key alone.
    const auto& removed = GetParam().removed;
    const ChromeSourceColumns removedSource{removed.sourceScheme, removed.sourcePort, removed.hasCrossSiteAncestor};
    for (const auto id : table.allRecords())
        if (std::get<ChromeRowKey>(table.record(id).key).source == removedSource)
            table.setVerdict(id, Severity::Tracking, "Tracking cookie");
    ASSERT_EQ(table.trackingRecords().size(), 1u);

    const auto removal = test::runRemoval(table, {}, dir / "backups");
    EXPECT_EQ(removal.told, std::vector<std::string>{"Removed 1 tracking cookie."});
    EXPECT_EQ(dumpRows(store, "cookies"), dumpRows(storeOfTheOther, "cookies"));

    ASSERT_FALSE(removal.backupPath.empty());
    EXPECT_EQ(restoreSummary(restoreBackup(removal.backupPath, noBrowserRuns)), "Restored 1 cookie.");
    EXPECT_EQ(dumpRows(store, "cookies"), before);
}

INSTANTIATE_TEST_SUITE_P(KeyColumns, ChromeRowsAlikeButForOneKeyColumn,
                         testing::Values(SourceColumnCase{"SourceScheme",
                                                          {1000, ".tracker.test", "uid", "/", "", 1},
                                                          {1000, ".tracker.test", "uid", "/", "", 2}},
                                         SourceColumnCase{"SourcePort",
                                                          {1000, ".tracker.test", "uid", "/", "", 2, 8443},
                                                          {1000, ".tracker.test", "uid", "/", "", 2, 443}},
                                         SourceColumnCase{
                                             "HasCrossSiteAncestor",
                                             {1000, ".tracker.test", "uid", "/", "https://shop.test", 2, 443, 1},
                                             {1000, ".tracker.test", "uid", "/", "https://shop.test", 2, 443, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Chromium-format stores of every version in use, with a row's key of the columns each has.
struct StoreVersion {
    test::TempDir dir;
    std::string store = dir / "Cookies";
    std::string backups = dir / "backups";
    CookieTable table;

    // Two rows alike but for their paths; the one of path "/" is judged tracking.
    explicit StoreVersion(const std::vector<std::string>& dropped) {
        test::createChromeStore(store,
                                {{1000, ".tracker.test", "uid", "/", ""}, {1000, ".tracker.test", "uid", "/a", ""}});
        test::dropChromeColumns(store, dropped);
        table.addStore({StoreFormat::Chromium, "Chromium", "Default", store});
        readCookies(table, "", {});
        for (const auto id : table.allRecords())
            if (std::get<ChromeRowKey>(table.record(id).key).path == "/")
                table.setVerdict(id, Severity::Tracking, "Tracking cookie");
    }
};

class RemovalFromEveryStoreVersion : public testing::TestWithParam<test::ChromeStoreShape> {};

// A key column a store lacks is left out of the row's match; the row goes, the other stays byte for
// byte, and the restore puts it back and lists it with the key the load reads.
TEST_P(RemovalFromEveryStoreVersion, TheRowGoesAndComesBack) {
    StoreVersion version(GetParam().dropped);
    ASSERT_EQ(version.table.trackingRecords().size(), 1u);
    const auto before = dumpRows(version.store, "cookies");

    const auto removal = test::runRemoval(version.table, {}, version.backups);
    EXPECT_EQ(removal.told, std::vector<std::string>{"Removed 1 tracking cookie."});
    EXPECT_EQ(test::SqliteFile(version.store).rows("SELECT path FROM cookies"), std::vector<std::string>{"/a"});

    const auto report = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(restoreSummary(report), "Restored 1 cookie.");
    EXPECT_EQ(dumpRows(version.store, "cookies"), before);
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].partition, GetParam().topFrameSiteKey);
    EXPECT_EQ(report.rows[0].source, GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(Versions, RemovalFromEveryStoreVersion, testing::ValuesIn(test::kChromeStoreShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The browser was updated after the removal and its store gained a key column, which it fills in
// for the row put back. The backup cannot say the row's whole key: the row comes back, and is
// listed by the next load as the store holds it.
TEST(RemovalBackup, RowOfAStoreThatGainedAKeyColumnComesBackUnlisted) {
    StoreVersion version({"has_cross_site_ancestor"});
    const auto removal = test::runRemoval(version.table, {}, version.backups);
    ASSERT_EQ(removal.told, std::vector<std::string>{"Removed 1 tracking cookie."});
    executeSql(version.store, "ALTER TABLE cookies ADD COLUMN has_cross_site_ancestor INTEGER NOT NULL DEFAULT 1");

    const auto report = restoreBackup(removal.backupPath, noBrowserRuns);
    EXPECT_EQ(restoreSummary(report), "Restored 1 cookie.");
    EXPECT_TRUE(report.rows.empty());
    EXPECT_EQ(test::SqliteFile(version.store).rows("SELECT path, has_cross_site_ancestor FROM cookies ORDER BY path"),
              (std::vector<std::string>{"/|1", "/a|1"}));
}

struct UnwritableCase {
    const char* name;
    std::function<void(const Profiles&)> spoil;
    bool needsUser = false;  // a folder's mode stops a user, not root
};

class UnwritableBackup : public testing::TestWithParam<UnwritableCase> {};

// A backup that cannot be written stops the removal before it deletes anything, with a sentence.
TEST_P(UnwritableBackup, StopsTheRemovalBeforeAnyDeletion) {
    if (GetParam().needsUser && geteuid() == 0) GTEST_SKIP() << "root writes through any folder's mode";
    Profiles profiles;
    GetParam().spoil(profiles);
    const auto chromeBefore = profiles.chromeRows();
    const auto firefoxBefore = profiles.firefoxRows();
    auto table = profiles.load();

    // The file size limit plays a full disk; the signal it raises is ignored, so writes fail.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    if (std::string(GetParam().name) == "DiskFull") {
        // Room for the stores' shared memory files, not for the copies of their rows.
        const rlimit small{40 * 1024, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    const auto removal = profiles.remove(*table);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    ASSERT_EQ(removal.told.size(), 1u);
    EXPECT_TRUE(removal.told[0].starts_with("The backup of the cookies cannot be written: ")) << removal.told[0];
    EXPECT_TRUE(removal.told[0].ends_with(" No cookie was removed.")) << removal.told[0];
    EXPECT_TRUE(removal.backupPath.empty());
    EXPECT_EQ(profiles.chromeRows(), chromeBefore);
    EXPECT_EQ(profiles.firefoxRows(), firefoxBefore);
    EXPECT_EQ(table->trackingRecords().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, UnwritableBackup,
    testing::Values(UnwritableCase{"FolderCannotBeMade",
                                   [](const Profiles& p) { test::writeFile(p.dir / "backups", "a file"); }},
                    UnwritableCase{"ReadOnlyFolder",
                                   [](const Profiles& p) {
                                       fs::create_directories(p.backups);
                                       fs::permissions(p.backups, fs::perms::owner_read | fs::perms::owner_exec);
                                   },
                                   true},
                    UnwritableCase{"DiskFull",
                                   [](const Profiles& p) {
                                       // Rows large enough that their copies cannot fit.
                                       executeSql(p.firefox, "UPDATE moz_cookies SET value = hex(randomblob(10000))");
                                   },
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
