// Removing 5,000 tracking cookies out of 50,000 from a Firefox store: the removal worker's
// per-row commits against the floor of one transaction around the same DELETE statements.
// Usage: removal_bench [folder]  (the stores are made in a fresh subfolder, removed afterwards)

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "removal/CookManager1.h"
#include "support/BrowserStores.h"
#include "support/FakeMainThread.h"
#include "support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCookies = 50000;
constexpr int kTrackingEvery = 10;  // 5,000 tracking cookies

bool IsTracking(int id) { return id % kTrackingEvery == 0; }

void MakeFirefoxStore(const std::string& path) {
    std::vector<cw::test::FirefoxStoreRow> rows;
    for (int id = 1; id <= kCookies; ++id) rows.push_back({id, "cookie", "site" + std::to_string(id) + ".test", "/"});
    cw::test::CreateFirefoxStore(path, rows);
    cw::test::ExecuteSql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
}

long long RowsLeft(const std::string& path) {
    return std::stoll(cw::test::SqliteFile(path).Rows("SELECT count(*) FROM moz_cookies").front());
}

double RunWorker(const std::string& profileDir) {
    cw::CookieTable table;
    for (int id = 1; id <= kCookies; ++id) {
        table.Append(cw::CookieRecord{.id = std::to_string(id),
                                      .Name = std::string("cookie"),
                                      .Domain = "site" + std::to_string(id) + ".test",
                                      .Path = std::string("/"),
                                      .Browser = cw::FirefoxBrowser,
                                      .Severity = IsTracking(id) ? cw::Tracking : cw::Safe,
                                      .Information = {},
                                      .ChromeKey = {}});
    }
    std::int32_t progress = 0;
    cw::test::FakeMainThread main;
    cw::test::ScriptedMessageBoxes boxes;
    cw::CookManager1 worker(
        cw::RemovalContext{table, progress, false, true, "", profileDir, main, boxes, [] {}, [] {}});
    const auto start = Clock::now();
    worker.Start();
    worker.Join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& box : boxes.ShownBoxes()) std::fprintf(stderr, "%s: %s\n", box.Title.c_str(), box.Text.c_str());
    return seconds;
}

double RunOneTransaction(const std::string& path) {
    cw::test::SqliteFile db(path);
    const auto start = Clock::now();
    db.Exec("BEGIN");
    for (int id = kTrackingEvery; id <= kCookies; id += kTrackingEvery) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db.Handle(), "DELETE FROM moz_cookies WHERE id = ?1", -1, &raw, nullptr);
        const cw::SqliteStatement statement(raw);
        sqlite3_bind_int64(statement.get(), 1, id);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.Handle()));
    }
    db.Exec("COMMIT");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string pattern = (fs::path(argc > 1 ? argv[1] : ".") / "removal-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the stores");
        const fs::path root = pattern;
        fs::create_directories(root / "worker");
        fs::create_directories(root / "floor");
        const auto workerStore = (root / "worker" / "cookies.sqlite").string();
        const auto floorStore = (root / "floor" / "cookies.sqlite").string();
        MakeFirefoxStore(workerStore);
        fs::copy_file(workerStore, floorStore);

        const double perRow = RunWorker((root / "worker").string());
        const double floor = RunOneTransaction(floorStore);

        const long long workerLeft = RowsLeft(workerStore);
        const long long floorLeft = RowsLeft(floorStore);
        std::printf("Firefox store in %s (WAL, synchronous FULL), %d cookies, %d tracking\n", root.c_str(), kCookies,
                    kCookies / kTrackingEvery);
        std::printf("per-row commits (CookManager1): %8.3f s  (%.3f ms per cookie), %lld rows left\n", perRow,
                    perRow * 1000.0 / (kCookies / kTrackingEvery), workerLeft);
        std::printf("one transaction (floor):        %8.3f s  (%.3f ms per cookie), %lld rows left\n", floor,
                    floor * 1000.0 / (kCookies / kTrackingEvery), floorLeft);
        std::printf("ratio per-row / floor:          %8.1f\n", perRow / floor);
        fs::remove_all(root);
        return workerLeft == floorLeft && workerLeft == kCookies - kCookies / kTrackingEvery ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "removal_bench: %s\n", error.what());
        return 1;
    }
}
