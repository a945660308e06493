// Times loading the cookie lists as the user waits for it: one load of realistic Firefox and Chrome
// stores in a fresh process per run, beside the sqlite3 program running the queries the load runs.
// Usage: load_bench [--cookies N] [--runs R] [--dir FOLDER]

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory/CookieLoad.h"
#include "inventory/CookieTable.h"
#include "inventory/DomainList.h"
#include "support/BenchFolder.h"
#include "support/BenchOptions.h"
#include "support/RealisticStores.h"
#include "support/ReportFailure.h"
#include "support/RunProgram.h"
#include "support/Spread.h"
#include "support/Sqlite3Floor.h"

namespace {

using cw::bench::msSince;
using cw::bench::Spread;
using cw::bench::spreadOf;

// The flag by which the benchmark runs itself as the process that loads.
constexpr const char* kChildFlag = "--load-child";

// One field of /proc/self/status, in kB.
long statusKb(const char* field) {
    // Finds the line that starts with the field name and a colon. std::stol skips the spaces and
    // stops at " kB". A missing field throws rather than returning zero.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
}

// Makes VmHWM start again from the present resident size; says whether the kernel allowed it.
bool resetPeakResident() {
    // Writing "5" to clear_refs resets the peak resident size. The stream's state after the flush
    // reports whether opening or writing failed.
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

// The figures of one child run, in the order the child prints them.
struct LoadRun {
    double ms = 0;
    long residentBeforeKb = 0;
    long peakKb = 0;
    long residentAfterKb = 0;
    std::size_t records = 0;
    bool peakReset = false;
    double listMs = 0;  // listing the domains, which the window does when the analysis starts
};

// The child: one load into a fresh table, its figures printed on one line for the parent.
int loadOnce(const std::string& firefox, const std::string& chrome) {
    // The stores are added before the baseline is read, so the memory and time figures cover only
    // readCookies. The peak is reset just before the timer starts.
    cw::CookieTable table;
    cw::bench::addRealisticStores(table, {firefox, chrome});
    const long before = statusKb("VmRSS");
    const bool reset = resetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    cw::readCookies(table, "", {});
    const double ms = msSince(start);
    const long peak = statusKb("VmHWM");
    const long after = statusKb("VmRSS");
    cw::DomainList domains;
    const auto listStart = std::chrono::steady_clock::now();
    // Listing the domains is timed after the memory figures are read, so it adds nothing to them.
    table.listDomains(domains);
    const double listMs = msSince(listStart);
    // The seven fields must stay in this order, because the parent reads them back in the same
    // order.
    std::printf("%.3f %ld %ld %ld %zu %d %.3f\n", ms, before, peak, after, table.allRecords().size(), reset ? 1 : 0,
                listMs);
    return 0;
}

LoadRun loadInFreshProcess(const cw::bench::RealisticStores& stores) {
    // Runs this same executable with the child flag and both store paths. That makes four
    // arguments, which is what main checks for.
    const auto child = cw::test::runProgram({"/proc/self/exe", kChildFlag, stores.firefox, stores.chrome}, true);
    LoadRun run;
    int reset = 0;
    std::istringstream fields(child.output);
    // A non-zero exit, or any of the seven fields missing or unparsable, throws with the child's
    // output.
    if (child.exitStatus != 0 || !(fields >> run.ms >> run.residentBeforeKb >> run.peakKb >> run.residentAfterKb >>
                                   run.records >> reset >> run.listMs))
        throw std::runtime_error("the loading process failed: \"" + child.output + "\"");
    run.peakReset = reset != 0;
    return run;
}

void printSpread(const char* label, const Spread& spread) {
    std::printf("  %-34s %9.1f %9.1f %9.1f\n", label, spread.min, spread.median, spread.max);
}

int compare(const cw::bench::BenchOptions& options) {
    const cw::bench::BenchFolder folder(options.dir);
    const auto stores = cw::bench::realisticStores(folder.path(), options.cookies);
    std::printf("load_bench: %zu cookies (%zu Firefox, %zu Chrome) in %s; %d runs after one untimed run each\n",
                options.cookies, stores.firefoxCookies, stores.chromeCookies, folder.path().c_str(), options.runs);

    // One untimed load and one untimed sqlite3 run before the timed loop. Their results are
    // discarded.
    loadInFreshProcess(stores);
    cw::bench::sqlite3LoadQueries(stores);
    std::vector<double> loads, queries, startUps, peakBytes, keptBytes, lists;
    bool peakReset = true;
    for (int run = 0; run < options.runs; ++run) {
        const auto load = loadInFreshProcess(stores);
        // A load that gives a different record count from the requested cookies stops the
        // benchmark, so timings of a wrong load are never reported.
        if (load.records != options.cookies)
            throw std::runtime_error("the load gave " + std::to_string(load.records) + " records, not " +
                                     std::to_string(options.cookies));
        loads.push_back(load.ms);
        lists.push_back(load.listMs);
        // One run whose peak could not be reset marks the whole peak figure as counted from the
        // process start.
        peakReset = peakReset && load.peakReset;
        // Growth per cookie: for example, a peak of 300000 kB over a baseline of 100000 kB at
        // 1000000 cookies gives 200000 × 1024 / 1000000, about 204.8 B.
        peakBytes.push_back(static_cast<double>(load.peakKb - load.residentBeforeKb) * 1024 / options.cookies);
        keptBytes.push_back(static_cast<double>(load.residentAfterKb - load.residentBeforeKb) * 1024 / options.cookies);
        const auto floor = cw::bench::sqlite3LoadQueries(stores);
        queries.push_back(floor.queriesMs);
        startUps.push_back(floor.startUpMs);
    }

    const auto load = spreadOf(loads), cli = spreadOf(queries);
    std::printf("  %-34s %9s %9s %9s\n", "ms", "min", "median", "max");
    printSpread("load, in a fresh process", load);
    printSpread("sqlite3, same queries (net)", cli);
    printSpread("sqlite3 start-up (subtracted)", spreadOf(startUps));
    // The goal is printed beside the ratio, but it is not checked, and the exit code stays 0.
    std::printf("  ratio of medians load / sqlite3: %.2f (goal: at most 1.5)\n", load.median / cli.median);
    std::printf("  peak resident growth: %.0f B per cookie (goal: at most 150 at 1M)%s\n", spreadOf(peakBytes).median,
                peakReset ? "" : " [peak could not be reset: counted from the process start]");
    std::printf("  resident growth kept after the load: %.0f B per cookie\n", spreadOf(keptBytes).median);
    std::printf("  listing the domains when the analysis starts (not part of the load): %.1f ms median\n",
                spreadOf(lists).median);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return cw::bench::reportFailure("load_bench", [&] {
        // Only the exact child form, with four arguments and the flag first, runs as the loading
        // child. Anything else is parsed as the benchmark's own options.
        if (argc == 4 && std::string(argv[1]) == kChildFlag) return loadOnce(argv[2], argv[3]);
        return compare(cw::bench::parseBenchOptions(argc, argv, {"--runs"}));
    });
}
