// crumbwarden-cli clean and restore killed outright (SIGKILL: no clean-up runs) at moments along
// their runs, then restore: every cookie comes back as it was. The stores are compared by their
// rows, every column's type and bytes, not by their files' bytes: rows deleted and put back are laid
// out on other pages.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/BrowserStores.h"
#include "support/ReferenceService.h"
#include "support/RemovalRunner.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kChromeStore = ".config/google-chrome/Default/Network/Cookies";
const std::string kFirefoxStore = ".mozilla/firefox/abc.default/cookies.sqlite";
const std::string kBackups = ".local/share/crumbwarden/backups";

// Enough rows that the deletions and the restore take several transactions' worth of time in a
// debug build, so that the moments below fall inside them.
constexpr int kRowsAStore = 3000;

// A home whose stores hold kRowsAStore cookies each, two in three of tracker.example (tracking) and
// the others of shop.test (safe), every column filled with bytes of its own; the analysis asks a
// reference service.
class KillHome {
public:
    explicit KillHome(const test::ReferenceService& service) : service_(service) {
        fs::create_directories(fs::path(home_ / kChromeStore).parent_path());
        fs::create_directories(fs::path(home_ / kFirefoxStore).parent_path());
        std::vector<test::ChromeStoreRow> chrome;
        std::vector<test::FirefoxStoreRow> firefox;
        for (int i = 1; i <= kRowsAStore; ++i) {
            const std::string host = i % 3 == 0 ? "shop.test" : ".tracker.example";
            chrome.push_back({13300000000000000 + i, host, "c" + std::to_string(i), "/", ""});
            firefox.push_back({i, "f" + std::to_string(i), host, "/"});
        }
        test::createChromeStore(chromeStore(), chrome);
        test::executeSql(chromeStore(),
                         "UPDATE cookies SET encrypted_value = x'763130' || randomblob(40), "
                         "expires_utc = 13500000000000000 + rowid, last_access_utc = rowid");
        test::writeFile(home_ / ".mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n");
        test::createFirefoxStore(firefoxStore(), firefox);
        test::executeSql(firefoxStore(),
                         "UPDATE moz_cookies SET value = hex(randomblob(30)), expiry = 1900000000 + id");
    }

    std::string chromeStore() const { return home_ / kChromeStore; }
    std::string firefoxStore() const { return home_ / kFirefoxStore; }
    std::string backups() const { return home_ / kBackups; }

    std::vector<std::string> rows() const {
        auto rows = test::dumpRows(chromeStore(), "cookies");
        for (auto& row : test::dumpRows(firefoxStore(), "moz_cookies")) rows.push_back(std::move(row));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::vector<std::pair<std::string, std::string>> environment() const {
        return {{"HOME", home_ / ""},
                {"XDG_CONFIG_HOME", ""},
                {"XDG_DATA_HOME", ""},
                {"XDG_CACHE_HOME", ""},
                {"CRUMBWARDEN_ANALYSIS_SERVICE_URL", service_.analysisServiceUrl()},
                {"CRUMBWARDEN_EXTRA_CA_FILE", service_.caFile()}};
    }

    test::ProgramRun run(std::vector<std::string> args, const std::function<void(pid_t)>& whileRunning = {}) const {
        args.insert(args.begin(), CW_CLI);
        return test::runCommand(args, environment(), whileRunning);
    }

    // The ids of the backups restore lists.
    std::vector<std::string> backupIds() const {
        const auto listed = run({"restore", "--list", "--json"});
        EXPECT_EQ(listed.exitStatus, 0) << listed.errors;
        std::vector<std::string> ids;
        const auto document = nlohmann::json::parse(listed.output);
        for (const auto& backup : document.at("backups")) ids.push_back(backup.at("id").get<std::string>());
        return ids;
    }

private:
    const test::ReferenceService& service_;
    test::TempDir home_;
};

// The rows of the stores as they were; told by the rows that differ, not by thousands that agree.
void expectSameRows(const std::vector<std::string>& rows, const std::vector<std::string>& before) {
    std::vector<std::string> missing, extra;
    std::set_difference(before.begin(), before.end(), rows.begin(), rows.end(), std::back_inserter(missing));
    std::set_difference(rows.begin(), rows.end(), before.begin(), before.end(), std::back_inserter(extra));
    EXPECT_EQ(rows.size(), before.size());
    EXPECT_TRUE(missing.empty()) << missing.size() << " rows missing, the first " << missing.front();
    EXPECT_TRUE(extra.empty()) << extra.size() << " rows not there before, the first " << extra.front();
}

bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The state follows the command's closing parenthesis; a zombie has only its exit left to give.
    const auto state = text.rfind(')');
    return state == std::string::npos || text.substr(state + 2, 1) == "Z";
}

// Waits until the moment has come or the program has ended, then kills it.
void killWhen(pid_t pid, const std::function<bool()>& moment) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    // Often enough to fall inside a transaction of the run's, which holds its store about 100 ms.
    while (!moment() && !ended(pid) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    kill(pid, SIGKILL);
}

bool nonEmpty(const std::string& path) {
    std::error_code error;
    return fs::file_size(path, error) > 0 && !error;
}

bool holdsAFile(const std::string& folder) {
    std::error_code error;
    return fs::exists(folder, error) && !fs::is_empty(folder, error);
}

// A moment of a run, told by what the run leaves on the disk as it goes or by the time since it
// started, as a share of a whole run's time.
struct KillMoment {
    const char* name;
    std::function<bool(const KillHome&, Clock::time_point start, Clock::duration wholeRun)> come;
};

void PrintTo(const KillMoment& moment, std::ostream* os) { *os << moment.name; }

KillMoment after(const char* name, double share) {
    return {name, [share](const KillHome&, Clock::time_point start, Clock::duration wholeRun) {
                return Clock::now() - start >= std::chrono::duration_cast<Clock::duration>(wholeRun * share);
            }};
}

const std::vector<KillMoment> kMoments{
    {"OnceABackupIsThere", [](const KillHome& home, auto, auto) { return holdsAFile(home.backups()); }},
    // A Chrome store's journal is there while a transaction writes to it.
    {"WhileTheChromeStoreIsWritten",
     [](const KillHome& home, auto, auto) { return fs::exists(home.chromeStore() + "-journal"); }},
    // Firefox's write-ahead log fills as its transactions write.
    {"WhileTheFirefoxStoreIsWritten",
     [](const KillHome& home, auto, auto) { return nonEmpty(home.firefoxStore() + "-wal"); }},
    after("AtAQuarterOfTheRun", 0.25),
    after("HalfwayThroughTheRun", 0.5),
    after("AtThreeQuartersOfTheRun", 0.75),
    after("NearTheEndOfTheRun", 0.95),
};

class KilledRun : public testing::TestWithParam<KillMoment> {
protected:
    void SetUp() override {
        if (!test::ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
        test::ReferenceServiceOptions options;
        options.verdicts = "tracker.example 2\nshop.test 1\n";
        service_ = std::make_unique<test::ReferenceService>(options);
    }

    // How long a whole run of a command takes on a home like the one under test, measured once for
    // all the moments; prepare readies the home and gives the command's arguments.
    using Prepare = std::vector<std::string> (*)(KillHome&);
    Clock::duration wholeRun(Prepare prepare) {
        static std::map<Prepare, Clock::duration> measured;
        if (const auto known = measured.find(prepare); known != measured.end()) return known->second;
        KillHome home(*service_);
        const auto args = prepare(home);
        const auto start = Clock::now();
        const auto run = home.run(args);
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        return measured[prepare] = Clock::now() - start;
    }

    // Runs the command on the home and kills it at the moment; says where it landed.
    void killAt(const KillHome& home, const std::vector<std::string>& args, Clock::duration whole) {
        const auto start = Clock::now();
        const auto run =
            home.run(args, [&](pid_t pid) { killWhen(pid, [&] { return GetParam().come(home, start, whole); }); });
        std::cout << GetParam().name << ": " << args.front() << " killed after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
                  << " ms of a whole run's " << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
                  << " ms" << (run.exitStatus == -1 ? "" : ", after it had ended") << "; " << home.rows().size()
                  << " rows in the stores\n";
    }

    // Restores every backup listed, then checks the stores hold what they held at the start.
    void restoreAllAndCompare(const KillHome& home, const std::vector<std::string>& before) {
        for (const auto& id : home.backupIds()) {
            const auto restore = home.run({"restore", id});
            EXPECT_EQ(restore.exitStatus, 0) << restore.output << restore.errors;
        }
        expectSameRows(home.rows(), before);
        EXPECT_EQ(test::integrityCheck(home.chromeStore()), "ok");
        EXPECT_EQ(test::integrityCheck(home.firefoxStore()), "ok");
    }

    std::unique_ptr<test::ReferenceService> service_;
};

std::vector<std::string> cleanArgs(KillHome&) { return {"clean"}; }

// Cleans the home and gives the arguments that restore its backup.
std::vector<std::string> restoreArgs(KillHome& home) {
    const auto clean = home.run({"clean"});
    EXPECT_EQ(clean.exitStatus, 0) << clean.errors;
    const auto ids = home.backupIds();
    EXPECT_EQ(ids.size(), 1u);
    return {"restore", ids.empty() ? "" : ids.front()};
}

// Whatever the moment, every cookie that left its store is in a backup.
TEST_P(KilledRun, ACleanKilledLosesNoCookie) {
    const auto whole = wholeRun(cleanArgs);
    KillHome home(*service_);
    const auto before = home.rows();
    killAt(home, cleanArgs(home), whole);
    EXPECT_EQ(test::integrityCheck(home.chromeStore()), "ok");
    EXPECT_EQ(test::integrityCheck(home.firefoxStore()), "ok");
    restoreAllAndCompare(home, before);
}

// A restore killed at any moment leaves the rest to the next one, which puts nothing back twice.
// The moment that watches for the backup has come as the restore starts.
TEST_P(KilledRun, ARestoreKilledIsFinishedByTheNext) {
    const auto whole = wholeRun(restoreArgs);
    KillHome home(*service_);
    const auto before = home.rows();
    killAt(home, restoreArgs(home), whole);
    restoreAllAndCompare(home, before);
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledRun, testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
