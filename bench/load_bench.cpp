// Times "Get Cookie Lists" over large stores: the Firefox and Chrome databases and a folder of
// Internet Explorer cookie files, read into a fresh table and domain list. Beside it, in the same
// run, the sqlite3 command-line program runs the same two queries on the same files. Wall time is
// printed with CPU time beside it, since the CPU time stays steady on a machine that is busy.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "inventory/DatabaseReaders.h"
#include "inventory/IeCookieReader.h"
#include "platform/Paths.h"
#include "support/BrowserStores.h"
#include "support/TempDir.h"

namespace {

constexpr int kFirefoxRows = 50000;
constexpr int kChromeRows = 50000;
constexpr int kChromeDomains = 20000;
constexpr int kIeFiles = 2000;
constexpr int kIeEntriesPerFile = 3;
constexpr int kRounds = 7;

using Clock = std::chrono::steady_clock;

struct Times {
    double wall = 0;  // ms
    double cpu = 0;   // ms of this process, or of the child processes for the sqlite3 runs
};

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Times measure(const std::function<void()>& work, double (*cpuClock)()) {
    const auto wallStart = Clock::now();
    const double cpuStart = cpuClock();
    work();
    return {std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count(), cpuClock() - cpuStart};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void makeStores(const std::string& firefox, const std::string& chrome, const std::string& ieFolder) {
    std::vector<cw::test::FirefoxStoreRow> firefoxRows;
    firefoxRows.reserve(kFirefoxRows);
    for (int i = 0; i < kFirefoxRows; ++i)
        firefoxRows.push_back({1000 + i, "_ga" + std::to_string(i), ".www.site" + std::to_string(i % 9000) + ".test",
                               "/path/" + std::to_string(i % 7)});
    cw::test::createFirefoxStore(firefox, firefoxRows);

    std::vector<cw::test::ChromeStoreRow> chromeRows;
    chromeRows.reserve(kChromeRows);
    for (int i = 0; i < kChromeRows; ++i)
        chromeRows.push_back({13380000000000000 + i, ".host" + std::to_string(i % kChromeDomains) + ".example",
                              "cookie_name_" + std::to_string(i), "/", ""});
    cw::test::createChromeStore(chrome, chromeRows);

    for (int f = 0; f < kIeFiles; ++f) {
        std::string content;
        for (int e = 0; e < kIeEntriesPerFile; ++e)
            content += "id" + std::to_string(e) + "\nvalue" + std::to_string(f) + "\nie" + std::to_string(f) +
                       ".test/\n1600\n2553516032\n30981173\n1915173120\n30980973\n*\n";
        cw::test::writeFile(cw::joinPath(ieFolder, "user@ie" + std::to_string(f) + ".txt"), content);
    }
}

void runSqlite3(const std::string& database, const char* query) {
    const std::string command = "sqlite3 '" + database + "' \"" + query + "\" > /dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", command.c_str());
        std::exit(1);
    }
}

}  // namespace

int main() {
    cw::test::TempDir dir;
    const auto firefox = dir / "cookies.sqlite";
    const auto chrome = dir / "Cookies";
    const auto ieFolder = dir / "IeCookies";
    std::printf("Generating stores in %s ...\n", dir.path().c_str());
    makeStores(firefox, chrome, ieFolder);

    std::vector<Times> databases, ieFiles, sqlite3Runs;
    std::size_t records = 0, domains = 0;
    for (int round = 0; round <= kRounds; ++round) {  // round 0 warms the caches and is not counted
        cw::CookieTable table;
        cw::DomainList list;
        const auto db = measure(
            [&] {
                cw::loadFirefoxCookies(firefox, table, list, 0);
                cw::loadChromeCookies(chrome, table, list, 1);
            },
            processCpuMs);
        const auto ie = measure([&] { cw::loadIeCookies(ieFolder, table, list); }, processCpuMs);
        const auto cli = measure(
            [&] {
                runSqlite3(firefox, "select id, name, host, path from moz_cookies");
                runSqlite3(chrome, "select creation_utc, name, host_key, path from cookies");
            },
            childrenCpuMs);
        records = table.allRecords().size();
        domains = list.count();
        if (round == 0) continue;
        databases.push_back(db);
        ieFiles.push_back(ie);
        sqlite3Runs.push_back(cli);
    }

    const auto medianOf = [](const std::vector<Times>& runs, double Times::*field) {
        std::vector<double> values;
        for (const auto& run : runs) values.push_back(run.*field);
        return median(values);
    };
    std::printf("Loaded %zu records over %zu domains (median of %d rounds)\n", records, domains, kRounds);
    std::printf("                              wall ms    CPU ms\n");
    const auto line = [&](const char* label, double wall, double cpu) {
        std::printf("  %-26s %9.1f %9.1f\n", label, wall, cpu);
    };
    const double dbWall = medianOf(databases, &Times::wall), dbCpu = medianOf(databases, &Times::cpu);
    const double ieWall = medianOf(ieFiles, &Times::wall), ieCpu = medianOf(ieFiles, &Times::cpu);
    const double cliWall = medianOf(sqlite3Runs, &Times::wall), cliCpu = medianOf(sqlite3Runs, &Times::cpu);
    line("Firefox + Chrome databases", dbWall, dbCpu);
    line("Internet Explorer files", ieWall, ieCpu);
    line("Full load", dbWall + ieWall, dbCpu + ieCpu);
    line("sqlite3, same two queries", cliWall, cliCpu);
    std::printf("  %-26s %9.2f %9.2f\n", "Ratio databases / sqlite3", dbWall / cliWall, dbCpu / cliCpu);
    std::printf("  %-26s %9.2f %9.2f  (goal: at most 1.50)\n", "Ratio full load / sqlite3", (dbWall + ieWall) / cliWall,
                (dbCpu + ieCpu) / cliCpu);
    return 0;
}
