#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowHarness.h"
#include "removal/BackupCatalog.h"
#include "support/BrowserStores.h"

namespace cw {
namespace {

using test::WindowHarness;

// At start-up the window reads the user's keep list and lets backups older than 30 days go.
TEST(MainWindowUserFiles, StartReadsTheKeepListAndPrunesOldBackups) {
    WindowHarness h;
    test::writeFile(h.keepListPath, "# mine\nbank.test\n");
    std::filesystem::create_directories(h.backupFolder);
    const std::string old = h.backupFolder + "/removal-20200101-000000.sqlite";
    test::executeSql(old,
                     "PRAGMA application_id = 1131889259; CREATE TABLE run(created INTEGER NOT NULL);"
                     "INSERT INTO run VALUES (1577836800)");
    MainWindow& f = h.build();
    EXPECT_EQ(f.state().keepList.domains(), std::vector<std::string>{"bank.test"});
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(h.boxes.shownBoxes().empty());
}

TEST(MainWindowUserFiles, UnreadableKeepListIsReportedAndLeftAsItIs) {
    WindowHarness h;
    std::filesystem::create_directories(h.keepListPath);
    MainWindow& f = h.build();
    EXPECT_TRUE(f.state().keepList.domains().empty());
    ASSERT_EQ(h.boxes.shownBoxes().size(), 1u);
    EXPECT_TRUE(h.boxes.shownBoxes()[0].text.starts_with("The list of sites to keep cannot be read: "));
    EXPECT_TRUE(std::filesystem::is_directory(h.keepListPath));
}

}  // namespace
}  // namespace cw
