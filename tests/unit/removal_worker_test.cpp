/*
 * Tests the cookie removal worker CookManager1 against real SQLite stores for Chrome and Firefox
 * and against IE cookie text files, all made in a temporary folder. RemovalRun builds the stores
 * and appends records to a CookieTable. It then starts the worker and joins it, so every check
 * after Run reads a finished run. The worker reports through callbacks, which record each progress
 * index and count finish calls, and through scripted message boxes whose shown boxes the tests
 * inspect. The cases cover which records go, Chrome's composite key, locked and missing stores,
 * bad ids and stopping midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "removal/CookManager1.h"
#include "support/BrowserStores.h"
#include "support/FakeMainThread.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::FirefoxStoreRow;
using test::SqliteFile;

// Browser stores made in a fresh folder, a cookie table over them, and the fakes around a removal run.
struct RemovalRun {
    // Members are initialized in declaration order, so dir must come before the folder paths built
    // from it, and those folders before the store paths that append to them.
    test::TempDir dir;
    std::string chromeDir = dir / "chrome";
    std::string firefoxDir = dir / "firefox";
    std::string chromeStore = chromeDir + "/Cookies";
    std::string firefoxStore = firefoxDir + "/cookies.sqlite";
    CookieTable table;
    // Passed to the worker with the table. The progress lambda reads this field at call time, so
    // the recorded values are whatever the worker has written here before each call.
    std::int32_t progressIndex = 0;
    test::FakeMainThread main;
    test::ScriptedMessageBoxes boxes;
    std::vector<std::int32_t> progress;
    // Counts finish callbacks. The tests expect 1 after a normal or failed run and 0 after a stop.
    int finished = 0;
    // Number of boxes already shown when the finish callback ran, used to check that an error box
    // comes before the finish.
    std::size_t boxesBeforeFinish = 0;
    std::function<void(std::int32_t)> onProgress = [](std::int32_t) {};
    // Kept as a member so an onProgress hook can call RequestStop on the worker while it runs.
    std::unique_ptr<CookManager1> worker;

    // With makeStores false only the two profile folders exist, which lets the missing-store tests
    // check that the worker does not create the files.
    explicit RemovalRun(bool makeStores = true) {
        fs::create_directories(chromeDir);
        fs::create_directories(firefoxDir);
        if (makeStores) {
            test::CreateChromeStore(chromeStore, {});
            test::CreateFirefoxStore(firefoxStore, {});
        }
    }

    // IE cookie files sit under an ie subfolder, and the full path also serves as the record's id.
    std::string IeFile(const std::string& name) { return dir / ("ie/" + name); }

    // A record made with the default key carries empty Name, Domain and Path, as the Firefox and
    // IE records here do.
    void Record(const std::string& id, std::int32_t browser, std::int32_t severity, ChromeRowKey key = {}) {
        CookieRecord record;
        record.id = id;
        record.Name = key.Name;
        record.Domain = key.HostKey;
        record.Path = key.Path;
        record.Browser = browser;
        record.Severity = severity;
        // Name, Domain and Path are copied from the key above before it is moved here, since the
        // moved-from strings may be empty afterwards.
        record.ChromeKey = std::move(key);
        table.Append(std::move(record));
    }

    // Start followed by Join makes the run synchronous, so progress, finished and the shown boxes
    // are final when this returns.
    void Run() {
        worker = std::make_unique<CookManager1>(RemovalContext{table, progressIndex, true, true, chromeDir, firefoxDir,
                                                               main, boxes,
                                                               [this] {
                                                                   // The value is recorded before onProgress runs, so a
                                                                   // hook acting at index 2 sees it already in
                                                                   // progress.
                                                                   progress.push_back(progressIndex);
                                                                   onProgress(progressIndex);
                                                               },
                                                               [this] {
                                                                   ++finished;
                                                                   boxesBeforeFinish = boxes.ShownBoxes().size();
                                                               }});
        worker->Start();
        worker->Join();
    }

    // The records left, as "browser:id:severity", in the order appended.
    std::vector<std::string> Records() {
        std::vector<std::string> result;
        // Filtering is switched off first so the listing is not narrowed by a filter state left on
        // the table.
        table.SetFiltered(false);
        for (table.First(); !table.Eof(); table.Next())
            result.push_back(table.FieldAsText("Browser") + ":" + table.FieldAsText("id") + ":" +
                             table.FieldAsText("Severity"));
        return result;
    }

    // Each row comes back as creation_utc|host_key|name|path in rowid order, the form the expected
    // strings use.
    std::vector<std::string> ChromeRows() {
        SqliteFile store(chromeStore);
        return store.Rows("SELECT creation_utc, host_key, name, path FROM cookies ORDER BY rowid");
    }
    std::vector<std::string> FirefoxIds() {
        SqliteFile store(firefoxStore);
        return store.Rows("SELECT id FROM moz_cookies ORDER BY id");
    }
};

// Firefox rows 1 to n, each of its own site.
std::vector<FirefoxStoreRow> FirefoxSites(int n) {
    std::vector<FirefoxStoreRow> rows;
    // The row id equals the loop index, so record ids "1" to "n" name these rows directly.
    for (int id = 1; id <= n; ++id) rows.push_back({id, "n", "site" + std::to_string(id) + ".test", "/"});
    return rows;
}

// The expected progress for n handled records is 1, 2, ..., n, and OneTo(0) is empty.
std::vector<std::int32_t> OneTo(std::int32_t n) {
    std::vector<std::int32_t> values;
    for (std::int32_t i = 1; i <= n; ++i) values.push_back(i);
    return values;
}

TEST(RemovalWorker, RemovesOnlyTrackingCookiesFromEveryStoreAndTheirRecords) {
    RemovalRun run;
    test::AddChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""},
                                          {2000, "news.test", "pref", "/", ""},
                                          {3000, ".ads.test", "id", "/", ""}});
    test::AddFirefoxRows(run.firefoxStore, FirefoxSites(4));
    test::WriteFile(run.IeFile("a.txt"), "uid\n1\ntracker.test/\n");
    test::WriteFile(run.IeFile("b.txt"), "pref\n1\nnews.test/\n");

    // Chrome records use creation_utc as the id and carry the row's host, name and path as the
    // key.
    run.Record("1000", ChromeBrowser, 2, {".tracker.test", "uid", "/"});
    run.Record("2000", ChromeBrowser, 1, {"news.test", "pref", "/"});
    run.Record("1", FirefoxBrowser, 2);
    run.Record(run.IeFile("a.txt"), IeBrowser, 2);
    run.Record("2", FirefoxBrowser, 0);
    // The first a.txt record deletes the file, yet this one still counts as progress and leaves
    // the table.
    run.Record(run.IeFile("a.txt"), IeBrowser, 2);  // a second cookie of the same file
    run.Record("3000", ChromeBrowser, 2, {".ads.test", "id", "/"});
    run.Record("3", FirefoxBrowser, -1);
    run.Record("4", FirefoxBrowser, 2);
    run.Record(run.IeFile("b.txt"), IeBrowser, 1);
    // This record is also severity 2: it is counted and dropped from the table though no row
    // matches, with no box shown.
    run.Record("4000", ChromeBrowser, 2, {"gone.test", "x", "/"});  // already deleted by the browser
    run.Run();

    EXPECT_EQ(run.ChromeRows(), (std::vector<std::string>{"2000|news.test|pref|/"}));
    EXPECT_EQ(run.FirefoxIds(), (std::vector<std::string>{"2", "3"}));
    EXPECT_FALSE(fs::exists(run.IeFile("a.txt")));
    EXPECT_TRUE(fs::exists(run.IeFile("b.txt")));
    // Only severity 2 records leave the table and the rest keep their order. Chrome prints as 1,
    // Firefox as 2 and IE as 0.
    EXPECT_EQ(run.Records(),
              (std::vector<std::string>{"1:2000:1", "2:2:0", "2:3:-1", "0:" + run.IeFile("b.txt") + ":1"}));
    // Seven severity 2 records, the duplicate IE file and the vanished Chrome row included, give
    // progress 1 to 7.
    EXPECT_EQ(run.progress, OneTo(7));
    EXPECT_EQ(run.finished, 1);
    EXPECT_TRUE(run.boxes.ShownBoxes().empty());
    EXPECT_EQ(test::IntegrityCheck(run.chromeStore), "ok");
    EXPECT_EQ(test::IntegrityCheck(run.firefoxStore), "ok");
    EXPECT_FALSE(fs::exists(run.firefoxStore + "-wal")) << "the worker's connection was left open";
}

// Current Chrome keeps creation_utc apart from its unique key: cookies set in one microsecond share
// it, and the deletion must take the tracking cookie alone.
TEST(RemovalWorker, ChromeCookiesSharingACreationTimeLoseOnlyTheTrackingOne) {
    RemovalRun run;
    test::AddChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""},
                                          {1000, ".bank.test", "uid", "/", ""},
                                          {1000, ".tracker.test", "session", "/", ""},
                                          {1000, ".tracker.test", "uid", "/login", ""}});
    // All four share id 1000, so only the host, name and path in each key single out the tracking
    // row. Deleting by creation time alone would take all four.
    run.Record("1000", ChromeBrowser, 2, {".tracker.test", "uid", "/"});
    run.Record("1000", ChromeBrowser, 1, {".bank.test", "uid", "/"});
    run.Record("1000", ChromeBrowser, 1, {".tracker.test", "session", "/"});
    run.Record("1000", ChromeBrowser, 1, {".tracker.test", "uid", "/login"});
    run.Run();
    EXPECT_EQ(run.ChromeRows(), (std::vector<std::string>{"1000|.bank.test|uid|/", "1000|.tracker.test|session|/",
                                                          "1000|.tracker.test|uid|/login"}));
    EXPECT_EQ(run.finished, 1);
}

TEST(RemovalWorker, NoTrackingRecordOnlyFinishes) {
    RemovalRun run;
    test::AddFirefoxRows(run.firefoxStore, FirefoxSites(1));
    run.Record("1", FirefoxBrowser, 1);
    run.Run();
    EXPECT_TRUE(run.progress.empty());
    // No progress is reported, so the single hand-over to the main thread is the finish callback.
    EXPECT_EQ(run.main.Steps(), 1);
    EXPECT_EQ(run.finished, 1);
    EXPECT_EQ(run.FirefoxIds(), (std::vector<std::string>{"1"}));
}

// The name becomes the test-name suffix through the generator passed to INSTANTIATE_TEST_SUITE_P.
struct LockCase {
    const char* name;
    std::int32_t lockedBrowser;
};

class RemovalLockedStore : public testing::TestWithParam<LockCase> {};

// A browser that started after the guard holds its store: the run stops at that store's first
// record with the engine's message, the other records stay tracking, and the run still finishes.
TEST_P(RemovalLockedStore, StopsAtTheLockedStoreAndFinishes) {
    RemovalRun run;
    test::AddChromeRows(run.chromeStore, {{1000, ".tracker.test", "uid", "/", ""}});
    test::AddFirefoxRows(run.firefoxStore, {{1, "uid", "tracker.test", "/"}});
    test::WriteFile(run.IeFile("a.txt"), "uid\n1\ntracker.test/\n");
    // In both cases the locked store's record comes right after the IE record, so the IE file is
    // removed before the lock is hit.
    const bool chromeLocked = GetParam().lockedBrowser == ChromeBrowser;
    run.Record(run.IeFile("a.txt"), IeBrowser, 2);
    if (chromeLocked) {
        run.Record("1000", ChromeBrowser, 2, {".tracker.test", "uid", "/"});
        run.Record("1", FirefoxBrowser, 2);
    } else {
        run.Record("1", FirefoxBrowser, 2);
        run.Record("1000", ChromeBrowser, 2, {".tracker.test", "uid", "/"});
    }

    SqliteFile browser(chromeLocked ? run.chromeStore : run.firefoxStore);
    // An exclusive transaction on a second connection holds the lock for the whole run and is
    // released only after Join returns.
    browser.Exec("BEGIN EXCLUSIVE");
    run.Run();
    browser.Exec("ROLLBACK");

    const auto boxes = run.boxes.ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "SQLite Error 5 - database is locked");
    EXPECT_EQ(boxes[0].Title, "Error");
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::Ok);
    EXPECT_EQ(run.boxesBeforeFinish, 1u);
    EXPECT_EQ(run.finished, 1);
    // Only the IE record is reported before the lock stops the run.
    EXPECT_EQ(run.progress, OneTo(1));
    EXPECT_FALSE(fs::exists(run.IeFile("a.txt")));
    EXPECT_EQ(run.ChromeRows().size(), 1u);
    EXPECT_EQ(run.FirefoxIds().size(), 1u);
    // The two records left unhandled stay in the table with severity 2, in the order appended.
    EXPECT_EQ(run.Records(), chromeLocked ? (std::vector<std::string>{"1:1000:2", "2:1:2"})
                                          : (std::vector<std::string>{"2:1:2", "1:1000:2"}));
    EXPECT_EQ(test::IntegrityCheck(run.chromeStore), "ok");
    EXPECT_EQ(test::IntegrityCheck(run.firefoxStore), "ok");
}

INSTANTIATE_TEST_SUITE_P(Stores, RemovalLockedStore,
                         testing::Values(LockCase{"Chrome", ChromeBrowser}, LockCase{"Firefox", FirefoxBrowser}),
                         [](const auto& info) { return std::string(info.param.name); });

// The non-integer id is rejected before any deletion, and the run stops there, so record "2" and
// its row are kept too.
TEST(RemovalWorker, IdThatIsNoIntegerDeletesNothingAndStopsTheRun) {
    RemovalRun run;
    test::AddFirefoxRows(run.firefoxStore, FirefoxSites(3));
    run.Record("1 OR 1=1", FirefoxBrowser, 2);
    run.Record("2", FirefoxBrowser, 2);
    run.Run();
    ASSERT_EQ(run.boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(run.boxes.ShownBoxes()[0].Text,
              "The cookie id \"1 OR 1=1\" is not a valid integer, so the cookie was not removed.");
    EXPECT_EQ(run.FirefoxIds(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(run.Records(), (std::vector<std::string>{"2:1 OR 1=1:2", "2:2:2"}));
    EXPECT_EQ(run.finished, 1);
}

// A store that is gone is reported, and never created as an empty file in the browser's profile.
TEST(RemovalWorker, MissingStoreIsNotCreated) {
    // Only the folders exist, and the Firefox record is the sole tracking one, so opening its
    // store fails with SQLite error 14.
    RemovalRun run(false);
    run.Record("1", FirefoxBrowser, 2);
    run.Run();
    ASSERT_EQ(run.boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(run.boxes.ShownBoxes()[0].Text, "SQLite Error 14 - unable to open database file");
    EXPECT_EQ(run.Records(), (std::vector<std::string>{"2:1:2"}));
    EXPECT_EQ(run.finished, 1);
    EXPECT_FALSE(fs::exists(run.chromeStore));
    EXPECT_FALSE(fs::exists(run.firefoxStore));
}

// With no tracking record no store is needed, so the absent files cause no box.
TEST(RemovalWorker, MissingStoreWithoutTrackingCookiesIsNoError) {
    RemovalRun run(false);
    run.Record("1", FirefoxBrowser, 1);
    run.Run();
    EXPECT_TRUE(run.boxes.ShownBoxes().empty());
    EXPECT_EQ(run.finished, 1);
    EXPECT_FALSE(fs::exists(run.chromeStore));
    EXPECT_FALSE(fs::exists(run.firefoxStore));
}

struct StopCase {
    const char* name;
    bool mainThreadGone;  // else a stop request
    std::vector<std::string> idsLeft;
};

class RemovalStop : public testing::TestWithParam<StopCase> {};

// Closing the window during a run: the worker ends after the record in hand, closes the stores
// and runs no further step.
TEST_P(RemovalStop, EndsAfterTheCurrentRecordAndClosesTheStores) {
    RemovalRun run;
    test::AddFirefoxRows(run.firefoxStore, FirefoxSites(4));
    for (int id = 1; id <= 4; ++id) run.Record(std::to_string(id), FirefoxBrowser, 2);
    // A stop request at index 2 leaves records 3 and 4. With the main thread gone, record 3 is
    // removed as well before the failed hand-over ends the run.
    run.onProgress = [&](std::int32_t index) {
        if (index != 2) return;
        if (GetParam().mainThreadGone) {
            run.main.Shutdown();
        } else {
            run.worker->RequestStop();
        }
    };
    run.Run();
    EXPECT_EQ(run.FirefoxIds(), GetParam().idsLeft);
    // A stopped run never calls the finish callback.
    EXPECT_EQ(run.finished, 0);
    EXPECT_TRUE(run.boxes.ShownBoxes().empty());
    EXPECT_FALSE(fs::exists(run.firefoxStore + "-wal")) << "the worker's connection was left open";
    EXPECT_EQ(test::IntegrityCheck(run.firefoxStore), "ok");
}

INSTANTIATE_TEST_SUITE_P(Closing, RemovalStop,
                         testing::Values(StopCase{"StopRequested", false, {"3", "4"}},
                                         // The hand-over after the third record is the first to fail.
                                         StopCase{"MainThreadGone", true, {"4"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
