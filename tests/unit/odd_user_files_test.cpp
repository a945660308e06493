// The user's files besides the keep list, where something other than a regular file of a sane size
// sits: a refreshed tracker list in the cache and a file of the backups' folder. Neither holds the
// program, nor is read without limit, nor is deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "analysis/TrackerLists.h"
#include "platform/AtomicFile.h"
#include "removal/BackupCatalog.h"
#include "support/TempDir.h"
#include "support/WithoutWaiting.h"

namespace cw {
namespace {

struct OddFile {
    const char* label;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.label; }

const OddFile kOddFiles[] = {
    {"Fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"LinkToAnEndlessDevice", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    {"LinkToAMissingFile", [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }},
    {"PastTheCap",
     [](const std::string& path) {
         test::writeFile(path, "");
         std::filesystem::resize_file(path, kUserFileSizeCap + 1);
     }},
};

class OddUserFiles : public testing::TestWithParam<OddFile> {};

// The shipped copy serves, as it does for a damaged refreshed copy.
TEST_P(OddUserFiles, ACachedTrackerListThatCannotBeReadLeavesTheShippedCopyServing) {
    test::TempDir shipped;
    test::TempDir cache;
    test::writeFile(shipped.path() / "easyprivacy.txt",
                    "[Adblock Plus 1.1]\n! Last modified: 16 Dec 2020 10:22 UTC\n||old.example^\n");
    const std::string cached = cache / "easyprivacy.txt";
    GetParam().make(cached);
    AdblockHostRules rules;
    EXPECT_TRUE(test::endsWithoutWaiting(
        cached, [&] { rules = loadFilterList(shipped.path().string(), cache.path().string(), kEasyPrivacyFile); }));
    EXPECT_EQ(rules.trackerEntry("old.example").value_or(""), "old.example");
}

TEST_P(OddUserFiles, ABackupNamedFileThatCannotBeReadIsPassedOverAndLeft) {
    test::TempDir folder;
    const std::string path = folder / "removal-20200101-000000.sqlite";
    GetParam().make(path);
    const auto type = std::filesystem::symlink_status(path).type();
    EXPECT_TRUE(test::endsWithoutWaiting(path, [&] {
        EXPECT_TRUE(listBackups(folder.path().string()).empty());
        EXPECT_FALSE(findBackup(folder.path().string(), "20200101-000000"));
        EXPECT_EQ(deleteOldBackups(folder.path().string(), std::chrono::system_clock::now()), 0);
    }));
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
}

INSTANTIATE_TEST_SUITE_P(Files, OddUserFiles, testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cw
