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

#include "removal/RemovalWorker.h"
#include "support/BrowserStores.h"
#include "support/FakeMainThread.h"
#include "support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCookies = 50000;
constexpr int kTrackingEvery = 10;  // 5,000 tracking cookies

bool isTracking(int id) { return id % kTrackingEvery == 0; }

void makeFirefoxStore(const std::string& path) {
    std::vector<cw::test::FirefoxStoreRow> rows;
    for (int id = 1; id <= kCookies; ++id) rows.push_back({id, "cookie", "site" + std::to_string(id) + ".test", "/"});
    cw::test::createFirefoxStore(path, rows);
    cw::test::executeSql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
}

long long rowsLeft(const std::string& path) {
    return std::stoll(cw::test::SqliteFile(path).rows("SELECT count(*) FROM moz_cookies").front());
}

double runWorker(const std::string& storePath) {
    cw::CookieTable table;
    const auto store = table.addStore({cw::StoreFormat::Firefox, "Firefox", "default", storePath});
    for (int id = 1; id <= kCookies; ++id) {
        table.append(
            cw::CookieRecord{.id = std::to_string(id),
                             .name = std::string("cookie"),
                             .domain = "site" + std::to_string(id) + ".test",
                             .path = std::string("/"),
                             .severity = isTracking(id) ? cw::Severity::Tracking : cw::Severity::Safe,
                             .information = {},
                             .key = cw::FirefoxRowKey{id, "", "site" + std::to_string(id) + ".test", "cookie", "/"},
                             .store = store});
    }
    std::int32_t progress = 0;
    cw::test::FakeMainThread main;
    cw::test::ScriptedMessageBoxes boxes;
    cw::RemovalWorker worker(cw::RemovalContext{table, progress, main, boxes, [] {}, [] {}});
    const auto start = Clock::now();
    worker.start();
    worker.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& box : boxes.shownBoxes()) std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.text.c_str());
    return seconds;
}

double runOneTransaction(const std::string& path) {
    cw::test::SqliteFile db(path);
    const auto start = Clock::now();
    db.exec("BEGIN");
    for (int id = kTrackingEvery; id <= kCookies; id += kTrackingEvery) {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db.handle(), "DELETE FROM moz_cookies WHERE id = ?1", -1, &raw, nullptr);
        const cw::SqliteStatement statement(raw);
        sqlite3_bind_int64(statement.get(), 1, id);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.handle()));
    }
    db.exec("COMMIT");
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
        makeFirefoxStore(workerStore);
        fs::copy_file(workerStore, floorStore);

        const double perRow = runWorker(workerStore);
        const double floor = runOneTransaction(floorStore);

        const long long workerLeft = rowsLeft(workerStore);
        const long long floorLeft = rowsLeft(floorStore);
        std::printf("Firefox store in %s (WAL, synchronous FULL), %d cookies, %d tracking\n", root.c_str(), kCookies,
                    kCookies / kTrackingEvery);
        std::printf("per-row commits (RemovalWorker): %8.3f s  (%.3f ms per cookie), %lld rows left\n", perRow,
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
