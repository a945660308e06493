// Times removing tracking cookies from realistic stores of both kinds (Firefox's in WAL mode,
// Chrome's with a rollback journal): the removal, which commits each deletion by itself,
// against the floor of the same deletions by whole key in one transaction. Then the table's side
// alone, in memory: listing the tracking records and removing them.
// Usage: removal_bench [--cookies N] [--tracking M] [--dir FOLDER]
//   M tracking cookies per store (default: a third of the store, at most 3,000).

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory/CookieLoad.h"
#include "inventory/CookieTable.h"
#include "removal/CookieRemoval.h"
#include "removal/OpenStores.h"
#include "removal/RemovalBackup.h"
#include "support/BenchFolder.h"
#include "support/BenchOptions.h"
#include "support/BrowserStores.h"
#include "support/ProgramQueries.h"
#include "support/RealisticStores.h"
#include "support/ReportFailure.h"
#include "support/Spread.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using cw::bench::msSince;

constexpr std::size_t kDefaultTrackingCap = 3000;

// What differs between the two kinds of store. The rows are read with the load's own query, so that
// the n-th row read is the n-th record loaded; its key (a number and up to seven values, in the
// order of the DELETE's parameters) is matched as the removal matches a row. The values are bound
// as text: an integer column turns a text of a number back into the number.
struct StoreKind {
    const char* label;
    cw::StoreFormat format;
    const char* table;
    const char* loadQuery;
    const char* deleteByKey;
};

constexpr StoreKind kFirefox{
    "Firefox (WAL)", cw::StoreFormat::Firefox, "moz_cookies", cw::bench::kFirefoxLoadQuery,
    "DELETE FROM moz_cookies WHERE id = ?1 AND host IS ?2 AND name IS ?3 AND path IS ?4 AND originAttributes IS ?5"};
constexpr StoreKind kChrome{"Chrome (rollback journal)", cw::StoreFormat::Chromium, "cookies",
                            cw::bench::kChromeLoadQuery,
                            "DELETE FROM cookies WHERE creation_utc = ?1 AND host_key = ?2 AND name = ?3 AND path = ?4 "
                            "AND top_frame_site_key = ?5 AND source_scheme = ?6 AND source_port = ?7 "
                            "AND has_cross_site_ancestor = ?8"};

struct RowKey {
    std::int64_t number = 0;
    std::vector<std::optional<std::string>> texts;
};

cw::SqliteStatement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    return cw::SqliteStatement(raw);
}

void copyStore(const std::string& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    const fs::path wal = from + "-wal";
    std::error_code error;
    if (fs::exists(wal) && fs::file_size(wal, error) > 0)
        fs::copy_file(wal, to.string() + "-wal", fs::copy_options::overwrite_existing);
}

// The positions of count rows spread evenly through rows.
std::vector<std::size_t> spreadPositions(std::size_t rows, std::size_t count) {
    std::vector<std::size_t> positions;
    for (std::size_t j = 0; j < count; ++j) positions.push_back(j * rows / count);
    return positions;
}

// The keys of the rows at those positions, in the order the load reads them.
std::vector<RowKey> keysAt(cw::test::SqliteFile& store, const StoreKind& kind,
                           const std::vector<std::size_t>& positions) {
    auto select = prepare(store.handle(), kind.loadQuery);
    std::vector<RowKey> keys;
    std::size_t row = 0;
    auto wanted = positions.begin();
    while (wanted != positions.end() && sqlite3_step(select.get()) == SQLITE_ROW) {
        if (row++ != *wanted) continue;
        ++wanted;
        RowKey key{sqlite3_column_int64(select.get(), 0), {}};
        for (int column = 1; column < sqlite3_column_count(select.get()); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), column));
            key.texts.push_back(
                text ? std::optional<std::string>(std::string(text, sqlite3_column_bytes(select.get(), column)))
                     : std::nullopt);
        }
        keys.push_back(std::move(key));
    }
    if (keys.size() != positions.size()) throw std::runtime_error("the store has fewer rows than expected");
    return keys;
}

// The floor: the same deletions in one transaction. Returns its milliseconds.
double deleteInOneTransaction(const std::string& path, const StoreKind& kind,
                              const std::vector<std::size_t>& positions) {
    cw::test::SqliteFile store(path);
    const auto keys = keysAt(store, kind, positions);
    const auto start = Clock::now();
    store.exec("BEGIN");
    auto remove = prepare(store.handle(), kind.deleteByKey);
    for (const auto& key : keys) {
        sqlite3_bind_int64(remove.get(), 1, key.number);
        for (std::size_t i = 0; i < key.texts.size(); ++i) {
            const int index = static_cast<int>(i) + 2;
            if (key.texts[i]) {
                sqlite3_bind_text(remove.get(), index, key.texts[i]->data(), static_cast<int>(key.texts[i]->size()),
                                  SQLITE_STATIC);
            } else {
                sqlite3_bind_null(remove.get(), index);
            }
        }
        if (sqlite3_step(remove.get()) != SQLITE_DONE || sqlite3_changes(store.handle()) != 1)
            throw std::runtime_error("the floor's deletion missed a row");
        sqlite3_reset(remove.get());
    }
    store.exec("COMMIT");
    return msSince(start);
}

// The removal on a table that holds the store's records with those positions tracking. Returns its
// milliseconds; fails unless the table is left with the other records and no tracking one.
double runWorker(const std::string& path, const StoreKind& kind, const std::vector<std::size_t>& positions) {
    cw::CookieTable table;
    table.addStore(cw::StoreLocation{kind.format, kind.label, "Default", path});
    cw::readCookies(table, "", {});
    const auto records = table.allRecords();
    for (const std::size_t position : positions)
        table.setVerdict(records[position], cw::Severity::Tracking, "Tracking");

    // The backup the removal makes first, timed alone: its copies of the same rows, committed, then
    // dropped since nothing was removed.
    {
        cw::OpenStores stores(table);
        const auto tracking = table.trackingRecords();
        const auto start = Clock::now();
        cw::RemovalBackup backup((std::filesystem::path(path).parent_path() / "backup-alone").string(), 0, table,
                                 tracking, stores);
        const double ms = msSince(start);
        std::printf("    of which the backup, committed:   %9.1f ms  %8.3f ms per cookie\n", ms,
                    ms / static_cast<double>(tracking.size()));
        backup.finish();
    }

    const cw::KeepList keep;
    // The run's backup goes beside the store, on the same disk.
    const std::string backupFolder = (std::filesystem::path(path).parent_path() / "backups").string();
    const auto start = Clock::now();
    const auto result = cw::removeTrackingCookies(table, {keep, backupFolder}, {});
    const double ms = msSince(start);
    std::printf("    removal said: %s\n",
                result.outcome == cw::PhaseOutcome::Failed ? result.failure.c_str() : result.summary().c_str());
    if (!table.trackingRecords().empty() || table.allRecords().size() != records.size() - positions.size())
        throw std::runtime_error("the removal left tracking records in the table");
    return ms;
}

std::int64_t count(cw::test::SqliteFile& store, const std::string& sql) { return std::stoll(store.rows(sql).front()); }

// Both copies must hold the same rows, every column alike, and the right number of them.
void checkRowsLeft(const std::string& worker, const std::string& floor, const StoreKind& kind, std::size_t expected) {
    cw::test::SqliteFile store(worker);
    store.exec("ATTACH DATABASE '" + floor + "' AS floor");
    const std::string table = kind.table;
    const auto left = count(store, "SELECT count(*) FROM main." + table);
    const auto onlyWorker = count(
        store, "SELECT count(*) FROM (SELECT * FROM main." + table + " EXCEPT SELECT * FROM floor." + table + ")");
    const auto onlyFloor = count(
        store, "SELECT count(*) FROM (SELECT * FROM floor." + table + " EXCEPT SELECT * FROM main." + table + ")");
    if (left != static_cast<std::int64_t>(expected) || onlyWorker != 0 || onlyFloor != 0)
        throw std::runtime_error(std::string(kind.label) + ": rows left " + std::to_string(left) + ", expected " +
                                 std::to_string(expected) + "; only in the worker's copy " +
                                 std::to_string(onlyWorker) + ", only in the floor's " + std::to_string(onlyFloor));
}

void benchStoreKind(const fs::path& folder, const StoreKind& kind, const std::string& source, std::size_t rows,
                    std::optional<std::size_t> tracking) {
    const std::size_t removed = std::min(rows, tracking.value_or(std::min(rows / 3, kDefaultTrackingCap)));
    if (removed == 0) {
        std::printf("  %s: %zu cookies, none to remove\n", kind.label, rows);
        return;
    }
    const auto positions = spreadPositions(rows, removed);
    const std::string name = fs::path(source).filename();
    const auto workerCopy = folder / "removal" / "worker" / name;
    const auto floorCopy = folder / "removal" / "floor" / name;
    copyStore(source, workerCopy);
    copyStore(source, floorCopy);

    std::printf("  %s: %zu cookies, %zu tracking\n", kind.label, rows, removed);
    const double workerMs = runWorker(workerCopy, kind, positions);
    const double floorMs = deleteInOneTransaction(floorCopy, kind, positions);
    checkRowsLeft(workerCopy, floorCopy, kind, rows - removed);
    std::printf("    removal worker, a commit per row: %9.1f ms  %8.3f ms per cookie\n", workerMs, workerMs / removed);
    std::printf("    one transaction (floor):          %9.1f ms  %8.3f ms per cookie\n", floorMs, floorMs / removed);
    std::printf("    ratio worker / floor: %.1f; rows left checked alike\n", workerMs / floorMs);
    fs::remove_all(folder / "removal");
}

// The table's side alone: every third record of both stores tracking, listed and removed, and the
// grid's view brought up to date once at the end.
void benchTableSide(const cw::bench::RealisticStores& stores, std::size_t cookies) {
    cw::CookieTable table;
    cw::bench::addRealisticStores(table, stores);
    cw::readCookies(table, "", {});
    const auto records = table.allRecords();
    for (std::size_t position = 0; position < records.size(); position += 3)
        table.setVerdict(records[position], cw::Severity::Tracking, "Tracking");
    // As the window leaves it after analysis: one browser's records shown, tracking first.
    table.view(cw::Browser::Chrome, cw::ViewOrder::BySeverity);

    const auto start = Clock::now();
    const auto tracking = table.trackingRecords();
    for (const cw::RecordId id : tracking) table.remove(id);
    table.view(cw::Browser::Chrome, cw::ViewOrder::BySeverity);
    const double ms = msSince(start);
    if (!table.trackingRecords().empty() || table.allRecords().size() != records.size() - tracking.size())
        throw std::runtime_error("the table kept removed records");
    std::printf("  table side, in memory: %zu of %zu records listed and removed in %.3f ms, %.1f ns per record\n",
                tracking.size(), cookies, ms, ms * 1e6 / static_cast<double>(tracking.size()));
}

int run(int argc, char** argv) {
    const auto options = cw::bench::parseBenchOptions(argc, argv, {"--tracking"});
    const cw::bench::BenchFolder folder(options.dir);
    const auto stores = cw::bench::realisticStores(folder.path(), options.cookies);
    std::printf("removal_bench: %zu cookies in %s%s\n", options.cookies, folder.path().c_str(),
                folder.onTmpfs() ? " (tmpfs: the commit timings mean nothing)" : "");
    benchStoreKind(folder.path(), kFirefox, stores.firefox, stores.firefoxCookies, options.tracking);
    benchStoreKind(folder.path(), kChrome, stores.chrome, stores.chromeCookies, options.tracking);
    benchTableSide(stores, options.cookies);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::reportFailure("removal_bench", [&] { return run(argc, argv); });
}
