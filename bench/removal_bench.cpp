// Times what the user waits for when the tracking cookies of realistic stores of both kinds
// (Firefox's in WAL mode, Chrome's with a rollback journal) are removed, and when they are put back
// from the backup: each in a fresh process, on fresh copies of the stores. The floor is the sqlite3
// program deleting the same rows by whole key in one transaction per store, timed as whole
// processes in the same run. Then the table's side alone, in memory: listing the tracking records
// and removing them.
// Usage: removal_bench [--cookies N] [--tracking M] [--runs R] [--dir FOLDER]
//   M tracking cookies in all, spread through both stores (default: one cookie in twenty).

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory/CookieLoad.h"
#include "inventory/CookieTable.h"
#include "removal/CookieRemoval.h"
#include "removal/OpenStores.h"
#include "removal/RemovalBackup.h"
#include "removal/Restore.h"
#include "support/BenchFolder.h"
#include "support/BenchOptions.h"
#include "support/BrowserStores.h"
#include "support/ProgramQueries.h"
#include "support/RealisticStores.h"
#include "support/ReportFailure.h"
#include "support/RunProgram.h"
#include "support/Spread.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using cw::bench::msSince;
using cw::bench::Spread;
using cw::bench::spreadOf;

// The flags by which the benchmark runs itself as the process that removes, or restores.
constexpr const char* kCleanChild = "--clean-child";
constexpr const char* kRestoreChild = "--restore-child";

constexpr int kDefaultRuns = 3;
constexpr double kGoal = 3.0;

// What differs between the two kinds of store. The rows are read with the load's own query, so that
// the n-th row read is the n-th record loaded; its key (a number and up to seven values, in the
// order of the DELETE's parameters) is matched as the removal matches a row.
struct StoreKind {
    const char* label;
    const char* table;
    const char* loadQuery;
    const char* deleteByKey;
};

constexpr StoreKind kFirefox{
    "Firefox (WAL)", "moz_cookies", cw::bench::kFirefoxLoadQuery,
    "DELETE FROM moz_cookies WHERE id = ?1 AND host IS ?2 AND name IS ?3 AND path IS ?4 AND originAttributes IS ?5"};
constexpr StoreKind kChrome{"Chrome (rollback journal)", "cookies", cw::bench::kChromeLoadQuery,
                            "DELETE FROM cookies WHERE creation_utc = ?1 AND host_key = ?2 AND name = ?3 AND path = ?4 "
                            "AND top_frame_site_key = ?5 AND source_scheme = ?6 AND source_port = ?7 "
                            "AND has_cross_site_ancestor = ?8"};

// One store of the run: where its original is, how many rows it has and which of them are tracking.
struct BenchStore {
    const StoreKind& kind;
    std::string source;
    std::size_t rows = 0;
    std::size_t tracking = 0;
};

// The positions of count rows spread evenly through rows.
std::vector<std::size_t> spreadPositions(std::size_t rows, std::size_t count) {
    std::vector<std::size_t> positions;
    for (std::size_t j = 0; j < count; ++j) positions.push_back(j * rows / count);
    return positions;
}

cw::SqliteStatement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    return cw::SqliteStatement(raw);
}

// A column's value as an SQL literal: a number, NULL, or a quoted text.
std::string literalOf(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(row, column));
        default:
            break;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    const std::string text(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    if (text.find('\0') != std::string::npos) throw std::runtime_error("a key holds a NUL: no SQL literal says it");
    std::string literal = "'";
    for (const char c : text) {
        if (c == '\'') literal += '\'';
        literal += c;
    }
    return literal + "'";
}

// The floor's script: the rows at those positions deleted by whole key in one transaction, then the
// count of rows it deleted.
std::string deletionScript(const BenchStore& store, const std::vector<std::size_t>& positions) {
    cw::test::SqliteFile db(store.source);
    auto select = prepare(db.handle(), store.kind.loadQuery);
    std::string script = "BEGIN;\n";
    std::size_t row = 0;
    auto wanted = positions.begin();
    while (wanted != positions.end() && sqlite3_step(select.get()) == SQLITE_ROW) {
        if (row++ != *wanted) continue;
        ++wanted;
        std::string statement = store.kind.deleteByKey;
        // From the last parameter down, so that ?1 is not taken for the start of ?10.
        for (int column = sqlite3_column_count(select.get()) - 1; column >= 0; --column) {
            const std::string parameter = "?" + std::to_string(column + 1);
            statement.replace(statement.find(parameter), parameter.size(), literalOf(select.get(), column));
        }
        script += statement + ";\n";
    }
    if (wanted != positions.end()) throw std::runtime_error("the store has fewer rows than expected");
    return script + "COMMIT;\nSELECT total_changes();\n";
}

void copyStore(const std::string& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    const fs::path wal = from + "-wal";
    std::error_code error;
    if (fs::exists(wal) && fs::file_size(wal, error) > 0)
        fs::copy_file(wal, to.string() + "-wal", fs::copy_options::overwrite_existing);
}

// The child that removes: loads both stores as the program does, judges the rows at the spread
// positions of each tracking, and times the removal, backup included. Prints its milliseconds and
// the backup's path.
int cleanOnce(const cw::bench::RealisticStores& stores, std::size_t firefoxTracking, std::size_t chromeTracking,
              const std::string& backupFolder) {
    cw::CookieTable table;
    cw::bench::addRealisticStores(table, stores);
    cw::readCookies(table, "", {});
    std::vector<std::vector<cw::RecordId>> byStore(2);
    for (const cw::RecordId id : table.allRecords()) byStore.at(table.record(id).store).push_back(id);
    const std::size_t tracking[] = {firefoxTracking, chromeTracking};
    for (std::size_t store = 0; store < byStore.size(); ++store)
        for (const std::size_t position : spreadPositions(byStore[store].size(), tracking[store]))
            table.setVerdict(byStore[store][position], cw::Severity::Tracking, "Tracking");

    // The backup the removal makes first, timed alone: its copies of the same rows, committed, then
    // dropped since nothing was removed.
    double backupMs = 0;
    {
        cw::OpenStores stores(table);
        const auto tracked = table.trackingRecords();
        const auto start = Clock::now();
        cw::RemovalBackup backup(backupFolder + "-alone", 0, table, tracked, stores);
        backupMs = msSince(start);
        backup.finish();
    }

    const cw::KeepList keep;
    const auto start = Clock::now();
    const auto result = cw::removeTrackingCookies(table, {keep, backupFolder}, {});
    const double ms = msSince(start);
    if (result.outcome != cw::PhaseOutcome::Done ||
        result.tally.removed != static_cast<std::int32_t>(firefoxTracking + chromeTracking))
        throw std::runtime_error("the removal said: " + (result.failure.empty() ? result.summary() : result.failure));
    std::printf("%.3f %.3f %s\n", ms, backupMs, result.backupPath.c_str());
    return 0;
}

// The child that restores: puts the backup's cookies back and prints its milliseconds and how many.
int restoreOnce(const std::string& backupPath) {
    const auto start = Clock::now();
    const auto report = cw::restoreBackup(backupPath, [] { return true; });
    const double ms = msSince(start);
    if (!report.refused.empty()) throw std::runtime_error("the restore said: " + cw::restoreSummary(report));
    std::printf("%.3f %lld\n", ms, static_cast<long long>(report.restored));
    return 0;
}

cw::test::ProgramRun runChild(const std::vector<std::string>& args) {
    auto run = cw::test::runProgram(args, true);
    if (run.exitStatus != 0) throw std::runtime_error("the child " + args.at(1) + " failed");
    return run;
}

std::int64_t count(cw::test::SqliteFile& store, const std::string& sql) { return std::stoll(store.rows(sql).front()); }

// Both copies must hold the same rows, every column alike, and the right number of them.
void checkSameRows(const fs::path& copy, const std::string& reference, const StoreKind& kind, std::size_t expected,
                   const char* when) {
    cw::test::SqliteFile store(copy);
    store.exec("ATTACH DATABASE '" + reference + "' AS reference");
    const std::string table = kind.table;
    const auto rows = count(store, "SELECT count(*) FROM main." + table);
    const auto onlyCopy = count(
        store, "SELECT count(*) FROM (SELECT * FROM main." + table + " EXCEPT SELECT * FROM reference." + table + ")");
    const auto onlyReference = count(
        store, "SELECT count(*) FROM (SELECT * FROM reference." + table + " EXCEPT SELECT * FROM main." + table + ")");
    if (rows != static_cast<std::int64_t>(expected) || onlyCopy != 0 || onlyReference != 0)
        throw std::runtime_error(std::string(kind.label) + " " + when + ": " + std::to_string(rows) +
                                 " rows, expected " + std::to_string(expected) + "; only in the copy " +
                                 std::to_string(onlyCopy) + ", only in the reference " + std::to_string(onlyReference));
}

// The sqlite3 program running a script on a store, as a whole process: its milliseconds.
double sqlite3Ms(const fs::path& store, const fs::path& script, std::size_t expectedChanges) {
    const auto run = cw::test::runProgram({"sqlite3", store.string(), ".read " + script.string()}, true);
    if (run.exitStatus != 0 || std::stoull(run.output) != expectedChanges)
        throw std::runtime_error("sqlite3 failed on " + store.string() + ": \"" + run.output + "\"");
    return run.wallMs;
}

struct RunTimes {
    double floor = 0;
    double clean = 0;
    double backup = 0;  // the removal's backup made alone beforehand
    double restore = 0;
};

// One run on fresh copies: the floor on one, the removal and then the restore on the other, each
// checked against the floor's rows and then the originals.
RunTimes runOnce(const fs::path& folder, const std::vector<BenchStore>& stores, const std::vector<fs::path>& scripts) {
    const fs::path work = folder / "removal";
    fs::remove_all(work);
    std::vector<fs::path> ours, floors;
    for (const auto& store : stores) {
        const std::string name = fs::path(store.source).filename();
        ours.push_back(work / "ours" / name);
        floors.push_back(work / "floor" / name);
        copyStore(store.source, ours.back());
        copyStore(store.source, floors.back());
    }
    RunTimes times;
    for (std::size_t i = 0; i < stores.size(); ++i) times.floor += sqlite3Ms(floors[i], scripts[i], stores[i].tracking);

    std::istringstream clean(
        runChild({"/proc/self/exe", kCleanChild, ours[0], ours[1], std::to_string(stores[0].tracking),
                  std::to_string(stores[1].tracking), (work / "backups").string()})
            .output);
    std::string backupPath;
    if (!(clean >> times.clean >> times.backup >> backupPath)) throw std::runtime_error("the removal printed no time");
    for (std::size_t i = 0; i < stores.size(); ++i)
        checkSameRows(ours[i], floors[i], stores[i].kind, stores[i].rows - stores[i].tracking, "after the removal");

    std::istringstream restore(runChild({"/proc/self/exe", kRestoreChild, backupPath}).output);
    std::size_t restored = 0;
    if (!(restore >> times.restore >> restored) || restored != stores[0].tracking + stores[1].tracking)
        throw std::runtime_error("the restore put back " + std::to_string(restored) + " cookies");
    for (std::size_t i = 0; i < stores.size(); ++i)
        checkSameRows(ours[i], stores[i].source, stores[i].kind, stores[i].rows, "after the restore");
    fs::remove_all(work);
    return times;
}

void printSpread(const char* label, const Spread& spread, double perCookie) {
    std::printf("  %-44s %9.1f %9.1f %9.1f  %7.3f ms a cookie\n", label, spread.min, spread.median, spread.max,
                spread.median / perCookie);
}

void benchRemovalAndRestore(const fs::path& folder, const cw::bench::RealisticStores& sources,
                            const cw::bench::BenchOptions& options) {
    const std::size_t cookies = sources.firefoxCookies + sources.chromeCookies;
    const std::size_t tracking = std::min(cookies, options.tracking.value_or(std::max<std::size_t>(cookies / 20, 1)));
    const std::size_t firefoxTracking = tracking * sources.firefoxCookies / cookies;
    const std::vector<BenchStore> stores{{kFirefox, sources.firefox, sources.firefoxCookies, firefoxTracking},
                                         {kChrome, sources.chrome, sources.chromeCookies, tracking - firefoxTracking}};
    std::vector<fs::path> scripts;
    for (const auto& store : stores) {
        scripts.push_back(folder / (std::string(store.kind.table) + "-deletions.sql"));
        std::ofstream(scripts.back()) << deletionScript(store, spreadPositions(store.rows, store.tracking));
    }
    std::printf("  %zu tracking cookies: %zu in %s, %zu in %s; %d runs after one untimed run\n", tracking,
                stores[0].tracking, stores[0].kind.label, stores[1].tracking, stores[1].kind.label, options.runs);

    runOnce(folder, stores, scripts);
    std::vector<double> floors, cleans, backups, restores;
    for (int run = 0; run < options.runs; ++run) {
        const auto times = runOnce(folder, stores, scripts);
        floors.push_back(times.floor);
        cleans.push_back(times.clean);
        backups.push_back(times.backup);
        restores.push_back(times.restore);
    }
    for (const auto& script : scripts) fs::remove(script);
    double startUp = 0;
    for (const auto& store : stores) {
        const auto run = cw::test::runProgram({"sqlite3", store.source, "SELECT 1"}, true);
        startUp += run.wallMs;
    }

    const auto floor = spreadOf(floors), clean = spreadOf(cleans), restore = spreadOf(restores);
    const auto perCookie = static_cast<double>(tracking);
    std::printf("  %-44s %9s %9s %9s\n", "ms", "min", "median", "max");
    printSpread("floor: sqlite3, one transaction a store", floor, perCookie);
    printSpread("removal, backup included, fresh process", clean, perCookie);
    printSpread("  the backup alone, beforehand", spreadOf(backups), perCookie);
    printSpread("restore, fresh process", restore, perCookie);
    std::printf("  sqlite3 start-up, both stores (part of the floor): %.1f ms\n", startUp);
    std::printf(
        "  ratio of medians removal / floor: %.2f, restore / floor: %.2f (goal: at most %.0f each); rows "
        "checked alike after each\n",
        clean.median / floor.median, restore.median / floor.median, kGoal);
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

int compare(int argc, char** argv) {
    auto options = cw::bench::parseBenchOptions(argc, argv, {"--tracking", "--runs"});
    if (std::none_of(argv + 1, argv + argc, [](const char* arg) { return std::string(arg) == "--runs"; }))
        options.runs = kDefaultRuns;
    const cw::bench::BenchFolder folder(options.dir);
    const auto stores = cw::bench::realisticStores(folder.path(), options.cookies);
    std::printf("removal_bench: %zu cookies in %s%s\n", options.cookies, folder.path().c_str(),
                folder.onTmpfs() ? " (tmpfs: the commit timings mean nothing)" : "");
    benchRemovalAndRestore(folder.path(), stores, options);
    benchTableSide(stores, options.cookies);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::reportFailure("removal_bench", [&] {
        if (argc == 7 && std::string(argv[1]) == kCleanChild)
            return cleanOnce({argv[2], argv[3]}, std::stoull(argv[4]), std::stoull(argv[5]), argv[6]);
        if (argc == 3 && std::string(argv[1]) == kRestoreChild) return restoreOnce(argv[2]);
        return compare(argc, argv);
    });
}
