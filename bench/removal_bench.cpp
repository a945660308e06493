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

#include "removal/CookManager1.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCookies = 50000;
constexpr int kTrackingEvery = 10;  // 5,000 tracking cookies

struct Db {
    sqlite3* handle = nullptr;
    explicit Db(const std::string& path) {
        if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(handle));
    }
    ~Db() { sqlite3_close(handle); }
    void Exec(const std::string& sql) {
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
    }
    long long Count(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
        const long long value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }
};

bool IsTracking(int id) { return id % kTrackingEvery == 0; }

void MakeFirefoxStore(const std::string& path) {
    Db db(path);
    db.Exec(
        "PRAGMA journal_mode=WAL; PRAGMA user_version=17;"
        "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', name TEXT,"
        " value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime INTEGER,"
        " isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER DEFAULT 0,"
        " rawSameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, isPartitionedAttributeSet INTEGER DEFAULT 0,"
        " CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes));"
        "BEGIN;");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.handle,
                       "INSERT INTO moz_cookies (id, name, value, host, path, expiry, lastAccessed, creationTime,"
                       " isSecure, isHttpOnly) VALUES (?1, 'cookie', 'value-of-a-typical-length-0123456789',"
                       " 'site' || ?1 || '.test', '/', 1900000000, 1700000000000000, 1700000000000000, 1, 0)",
                       -1, &insert, nullptr);
    for (int id = 1; id <= kCookies; ++id) {
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.Exec("COMMIT; PRAGMA wal_checkpoint(TRUNCATE);");
}

class InlineMainThread : public cw::MainThread {
public:
    void Synchronize(const std::function<void()>& step) override { step(); }
    void Shutdown() override {}
};

class PrintedBoxes : public cw::MessageBoxes {
public:
    cw::MessageResult Show(const std::string& text, const std::string& title, cw::MessageButtons,
                           cw::MessageIcon) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return cw::MessageResult::Ok;
    }
};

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
    InlineMainThread main;
    PrintedBoxes boxes;
    cw::CookManager1 worker(
        cw::RemovalContext{table, progress, false, true, "", profileDir, main, boxes, [] {}, [] {}});
    const auto start = Clock::now();
    worker.Start();
    worker.Join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double RunOneTransaction(const std::string& path) {
    Db db(path);
    const auto start = Clock::now();
    db.Exec("BEGIN");
    for (int id = kTrackingEvery; id <= kCookies; id += kTrackingEvery) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db.handle, "DELETE FROM moz_cookies WHERE id = ?1", -1, &statement, nullptr);
        sqlite3_bind_int64(statement, 1, id);
        if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.handle));
        sqlite3_finalize(statement);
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

        const auto left = [](const std::string& path) { return Db(path).Count("SELECT count(*) FROM moz_cookies"); };
        const long long workerLeft = left(workerStore);
        const long long floorLeft = left(floorStore);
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
