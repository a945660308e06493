#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "ShownRows.h"
#include "WindowHarness.h"
#include "removal/BackupFile.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using test::WindowHarness;

// The grid's rows after the load, over one cookie of a kept site and one of another.
std::vector<std::string> loadedRows(WindowHarness& h) {
    h.writeIeCookies({{"n", "v", "bank.test/"}, {"n", "v", "shop.test/"}});
    MainWindow& f = h.build();
    f.show();
    EXPECT_TRUE(test::loadCookies(f));
    std::vector<std::string> rows;
    for (const auto& row : test::gridRowsShown(f)) rows.push_back(row.cells);
    return rows;
}

// At start-up the window reads the user's keep list and lets backups older than 30 days go.
TEST(MainWindowUserFiles, StartReadsTheKeepListAndPrunesOldBackups) {
    WindowHarness h;
    test::writeFile(h.keepListPath, "# mine\nbank.test\n");
    const std::string old = [&] {
        BackupFile backup = BackupFile::create(h.backupFolder, 1577836800);  // made on 1 January 2020
        backup.db().run("COMMIT");  // the transaction create() leaves open for the removed cookies
        return backup.path();
    }();
    EXPECT_EQ(loadedRows(h), (std::vector<std::string>{"bank.test|/|n|Kept", "shop.test|/|n|"}));
    // The pruning runs on a thread of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(old); }));
    EXPECT_TRUE(h.boxes.shownBoxes().empty());
}

// A folder or a FIFO where the keep list should be: the window opens all the same (a FIFO is never
// waited on), says so, and leaves it.
TEST(MainWindowUserFiles, UnreadableKeepListIsReportedAndLeftAsItIs) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        WindowHarness h;
        if (fifo) {
            ASSERT_EQ(mkfifo(h.keepListPath.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directories(h.keepListPath);
        }
        const auto type = std::filesystem::status(h.keepListPath).type();
        EXPECT_EQ(loadedRows(h), (std::vector<std::string>{"bank.test|/|n|", "shop.test|/|n|"}));
        ASSERT_EQ(h.boxes.shownBoxes().size(), 1u);
        EXPECT_TRUE(h.boxes.shownBoxes()[0].text.starts_with("The list of sites to keep cannot be read: "));
        EXPECT_EQ(std::filesystem::status(h.keepListPath).type(), type);
    }
}

}  // namespace
}  // namespace cw
