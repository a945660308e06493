#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "WindowHarness.h"
#include "gui/CookieTableModel.h"
#include "support/BrowserStores.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using namespace std::chrono_literals;

// A backup folder whose reading is held: each read waits until the test lets it go or the window
// asks it to stop, as a slow or hung disk would hold it.
class HeldBackupFolder {
public:
    std::vector<BackupEntry> list(const StopAsked& stopAsked) {
        hold(stopAsked);
        return {
            {"20260102-103000", "/backups/removal-20260102-103000.sqlite", 1767349800, {{"Firefox", "default", 2, 2}}}};
    }

    void prune(const StopAsked& stopAsked) { hold(stopAsked); }

    bool waitUntilHeld() {
        return QTest::qWaitFor([&] {
            std::lock_guard lock(mutex_);
            return held_ > 0;
        });
    }
    void letGo() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int stopsSeen() {
        std::lock_guard lock(mutex_);
        return stopsSeen_;
    }

private:
    void hold(const StopAsked& stopAsked) {
        std::unique_lock lock(mutex_);
        ++held_;
        // The window's stop has no wake-up of its own: the hold looks at it now and then. A window
        // that never lets it go fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!released_) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the backup folder was held for 30 s";
                break;
            }
            if (stopAsked()) {
                ++stopsSeen_;
                break;
            }
            changed_.wait_for(lock, 5ms);
        }
        --held_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
    int stopsSeen_ = 0;
};

class BackupReading : public testing::Test {
protected:
    MainWindow& build() {
        test::createFirefoxStore(dir_ / "cookies.sqlite", {{1, "n", "fx.test", "/"}});
        h_.discovery.result.ieCookieDir.clear();
        h_.discovery.result.stores = {{StoreFormat::Firefox, "Mozilla Firefox", "Default", dir_ / "cookies.sqlite"}};
        MainWindow& f = h_.build();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }

    QDialog* restoreDialog() { return h_.form->findChild<QDialog*>(QStringLiteral("restoreDialog")); }

    test::TempDir dir_;
    test::WindowHarness h_;
    HeldBackupFolder folder_;
};

// Start-up pruning runs behind the window: the window shows and loads while it is held, and a
// close meanwhile stops it and ends.
TEST_F(BackupReading, StartUpPruningNeverHoldsTheWindowBack) {
    h_.deleteOldBackups = [&](const std::string&, const StopAsked& stopAsked) { folder_.prune(stopAsked); };
    MainWindow& f = build();
    ASSERT_TRUE(folder_.waitUntilHeld());

    ASSERT_TRUE(test::loadCookies(f));
    EXPECT_EQ(test::gridModel(f)->rowCount(), 1);
    EXPECT_TRUE(test::analyseButton(f)->isVisible());

    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(folder_.stopsSeen(), 1);
}

// The restore dialog opens once the backups are read; meanwhile the window works and a second
// click is not taken.
TEST_F(BackupReading, TheRestoreDialogOpensOnceTheBackupsAreRead) {
    h_.listBackups = [&](const std::string&, const StopAsked& stopAsked) { return folder_.list(stopAsked); };
    MainWindow& f = build();
    auto* restoreLink = test::child<ClickableLabel>(f, "restoreLink");
    QTest::mouseClick(restoreLink, Qt::LeftButton);
    ASSERT_TRUE(folder_.waitUntilHeld());

    EXPECT_EQ(restoreDialog(), nullptr);
    QTest::mouseClick(restoreLink, Qt::LeftButton);
    ASSERT_TRUE(test::loadCookies(f));
    EXPECT_EQ(test::gridModel(f)->rowCount(), 1);

    folder_.letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return restoreDialog() && restoreDialog()->isVisible(); }));
    const auto* backups = test::child<QListWidget>(*restoreDialog(), "backupList");
    ASSERT_EQ(backups->count(), 1);
    EXPECT_TRUE(backups->item(0)->text().contains("Firefox, default: 2 cookies"));
    EXPECT_EQ(f.findChildren<QDialog*>(QStringLiteral("restoreDialog")).size(), 1);
}

TEST_F(BackupReading, ClosingWhileTheBackupsAreReadEndsCleanly) {
    h_.listBackups = [&](const std::string&, const StopAsked& stopAsked) { return folder_.list(stopAsked); };
    MainWindow& f = build();
    QTest::mouseClick(test::child<ClickableLabel>(f, "restoreLink"), Qt::LeftButton);
    ASSERT_TRUE(folder_.waitUntilHeld());

    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(folder_.stopsSeen(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(restoreDialog(), nullptr);
}

}  // namespace
}  // namespace cw
