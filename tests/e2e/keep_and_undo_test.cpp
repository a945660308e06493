#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BrowserStores.h"
#include "QtTestEnvironment.h"
#include "RealBoxClicker.h"
#include "TrackerVerdictsWindowTest.h"
#include "gui/QtMessageBoxes.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using Texts = std::vector<std::string>;

// Every column, blobs as hex, so that a restored row is compared whole.
constexpr const char* kFirefoxRows =
    "select id, originAttributes, name, value, host, path, expiry, lastAccessed, creationTime, isSecure, "
    "isHttpOnly from moz_cookies order by id";
constexpr const char* kChromeRows =
    "select creation_utc, host_key, name, value, hex(encrypted_value), path, expires_utc, is_secure, "
    "is_httponly from cookies order by creation_utc";

// The keep list and undo through the window: two tracking cookies in each store, one safe and one
// unknown beside them.
class KeepAndUndoTest : public test::TrackerVerdictsWindowTest {
protected:
    KeepAndUndoTest() : TrackerVerdictsWindowTest(kFirefoxRows, kChromeRows) {}

    void SetUp() override {
        TrackerVerdictsWindowTest::SetUp();
        if (IsSkipped()) return;
        writeFirefoxStore();
        window_->home.writeChromeStore({{13380000000000100, ".tracker.test", "id", "/", ""},
                                        {13380000000000200, "ads.test", "x", "/", ""},
                                        {13380000000000300, "news.test", "y", "/", ""}});
        firefoxBefore_ = firefoxRows();
        chromeBefore_ = chromeRows();
    }

    const std::vector<test::ScriptedMessageBoxes::Shown> boxes() { return window_->harness.boxes.shownBoxes(); }
    bool boxesShown(std::size_t count) {
        return QTest::qWaitFor([&] { return boxes().size() >= count; });
    }

    std::string keepFile() { return test::readFileBytes(window_->harness.keepListPath); }

    // The grid's row showing a domain; -1 when none does.
    int rowOf(const std::string& domain) {
        const auto rows = window_->gridRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].starts_with(domain + "|")) return static_cast<int>(i);
        return -1;
    }

    QString cell(int row, int column, int role = Qt::DisplayRole) {
        QTableView* grid = test::cookieView(window_->form());
        return grid->model()->index(row, column).data(role).toString();
    }

    // A right-click on the grid's row, as the mouse's menu button sends it; the menu it opens.
    QMenu* rightClick(int row) {
        QTableView* grid = test::cookieView(window_->form());
        const QPoint pos = grid->visualRect(grid->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid->viewport(), &event);
        return openMenu();
    }

    QMenu* openMenu() {
        QMenu* menu = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            menu = test::cookieView(window_->form())->findChild<QMenu*>(QStringLiteral("keepMenu"));
            return menu && menu->isVisible();
        });
        return shown ? menu : nullptr;
    }

    // Picks the menu's one choice and waits until the menu has gone.
    void choose(QMenu* menu) {
        QPointer<QMenu> open(menu);
        menu->actions().at(0)->trigger();
        menu->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }));
    }

    Texts firefoxBefore_;
    Texts chromeBefore_;
};

TEST_F(KeepAndUndoTest, UndoInTheRealEndBoxPutsEveryRemovedCookieBackAsItWas) {
    auto& h = window_->harness;
    QtMessageBoxes realBoxes;
    h.boxesUsed = &realBoxes;
    test::RealBoxClicker clicker(
        {}, [](QMessageBox& box) { return box.findChild<QAbstractButton*>(QStringLiteral("undoButton")); });
    loadAndAnalyse();
    ASSERT_TRUE(window_->remove());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicker.boxes().size() == 2; }));

    EXPECT_EQ(clicker.texts(), (Texts{"Removed 4 tracking cookies.", "Restored 4 cookies."}));
    for (const auto& box : clicker.boxes()) EXPECT_FALSE(box.stuck) << box.text;
    EXPECT_EQ(firefoxRows(), firefoxBefore_);
    EXPECT_EQ(chromeRows(), chromeBefore_);
    EXPECT_TRUE(test::exitButton(window_->form())->isEnabled());
}

TEST_F(KeepAndUndoTest, TheEndBoxOffersUndoOnlyWhenSomethingWasRemoved) {
    loadAndAnalyse();
    // Every tracking cookie goes behind the window's back: nothing is left to remove, nor to undo.
    test::executeSql(window_->home.firefoxStorePath(), "delete from moz_cookies where id in (2, 3)");
    test::executeSql(window_->home.chromeStorePath(), "delete from cookies where creation_utc < 13380000000000300");
    ASSERT_TRUE(window_->remove());

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Removed 0 tracking cookies. 4 had changed since they were listed and were left alone.");
    EXPECT_EQ(boxes()[0].buttons, MessageButtons::Ok);
}

TEST_F(KeepAndUndoTest, UndoRunsTheBrowserGuardFirstAndACancelRestoresNothing) {
    auto& h = window_->harness;
    // No browser runs for the three phases; Firefox has started when the undo's guard looks.
    h.processes = test::FakeProcessList({{}, {}, {}, {"firefox"}});
    h.boxes.answer(MessageResult::Undo);
    h.boxes.answer(MessageResult::Cancel);  // the guard's box
    loadAndAnalyse();
    ASSERT_TRUE(window_->remove());
    ASSERT_TRUE(boxesShown(2));

    EXPECT_EQ(boxes()[0].buttons, MessageButtons::OkUndo);
    EXPECT_EQ(boxes()[1].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(firefoxRows().size(), 2u);
    // Nothing more is said, and the window takes clicks again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::removeButton(window_->form())->isEnabled(); }));
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(KeepAndUndoTest, TheGridsMenuKeepsASiteAndStopsKeepingIt) {
    loadAndAnalyse();
    window_->clickTab(Browser::Firefox);
    const int row = rowOf("tracker.test");
    ASSERT_GE(row, 0);
    const QString red = QColor(255, 0, 0).name();
    ASSERT_EQ(window_->rowBackground(row).name(), red);

    QMenu* menu = rightClick(row);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), "Always keep cookies of tracker.test");
    choose(menu);

    EXPECT_EQ(keepFile(), "tracker.test\n");
    EXPECT_EQ(cell(row, 3), "Kept");
    EXPECT_NE(window_->rowBackground(row).name(), red);
    EXPECT_NE(window_->rowBackground(row).name(), QColor(0, 128, 0).name());
    const QString tip = cell(row, 0, Qt::ToolTipRole);
    EXPECT_TRUE(tip.contains("Kept at your request")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Verdict: Tracking cookie")) << tip.toStdString();
    // The same site on another tab is kept as well.
    window_->clickTab(Browser::Chrome);
    EXPECT_EQ(cell(rowOf("tracker.test"), 3), "Kept");

    // The keyboard's way to the menu, on the current row.
    window_->clickTab(Browser::Firefox);
    QTableView* grid = test::cookieView(window_->form());
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), "Stop keeping cookies of tracker.test");
    choose(menu);

    EXPECT_EQ(keepFile(), "");
    EXPECT_EQ(cell(row, 3), "Tracking cookie");
    EXPECT_EQ(window_->rowBackground(row).name(), red);
}

TEST_F(KeepAndUndoTest, AKeptSiteStaysInItsStoreAndTheEndBoxCountsIt) {
    loadAndAnalyse();
    window_->clickTab(Browser::Firefox);
    choose(rightClick(rowOf("ads.test")));
    ASSERT_TRUE(window_->remove());

    EXPECT_EQ(test::SqliteFile(window_->home.firefoxStorePath()).rows("select host from moz_cookies order by id"),
              (Texts{".shop.test", "ads.test", "news.test"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Removed 2 tracking cookies. 2 kept at your request.");
    EXPECT_EQ(window_->gridRows().at(0), "ads.test|/|uid|Kept");
}

// The keep list is the file as it is when it is used: another program's change since the start is
// neither removed over nor written over.
TEST_F(KeepAndUndoTest, TheKeepListIsReadWhenItIsUsedAndChangedWhereItIs) {
    loadAndAnalyse();
    test::writeFile(window_->harness.keepListPath, "ads.test\n");  // from a terminal, after the start
    window_->clickTab(Browser::Firefox);
    choose(rightClick(rowOf("tracker.test")));
    EXPECT_EQ(keepFile(), "ads.test\ntracker.test\n");

    test::writeFile(window_->harness.keepListPath, "ads.test\n");  // and again, before the removal
    ASSERT_TRUE(window_->remove());
    EXPECT_EQ(test::SqliteFile(window_->home.firefoxStorePath()).rows("select host from moz_cookies order by id"),
              (Texts{".shop.test", "ads.test", "news.test"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Removed 2 tracking cookies. 2 kept at your request.");
}

TEST_F(KeepAndUndoTest, AKeepListThatCannotBeReadStopsTheRemovalBeforeItStarts) {
    loadAndAnalyse();
    std::filesystem::create_symlink(window_->harness.keepListPath + ".unmounted", window_->harness.keepListPath);
    // The keep list is read in the click's handler: by its end the removal has started or never will.
    QTest::mouseClick(test::removeButton(window_->form()), Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with("The list of sites to keep cannot be read: ")) << boxes()[0].text;
    EXPECT_EQ(firefoxRows(), firefoxBefore_);
    EXPECT_EQ(chromeRows(), chromeBefore_);
    EXPECT_TRUE(test::removeButton(window_->form())->isEnabled());
}

// A line that names no domain keeps nothing, so the window asks before it removes.
TEST_F(KeepAndUndoTest, SkippedKeepLinesAreToldBeforeTheRemoval) {
    test::writeFile(window_->harness.keepListPath,
                    "\xEF\xBB\xBF"
                    "ads.test\nhttps://tracker.test/\n");
    window_->harness.boxes.answer(MessageResult::Cancel);
    loadAndAnalyse();
    QTest::mouseClick(test::removeButton(window_->form()), Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "1 line of \"" + window_->harness.keepListPath +
                                   "\" names no domain and is skipped. Remove the tracking cookies all the same?");
    EXPECT_EQ(boxes()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(firefoxRows(), firefoxBefore_);
    EXPECT_TRUE(test::removeButton(window_->form())->isEnabled());

    // Told, the user goes on: the first line kept its site despite the byte-order mark before it.
    window_->harness.boxes.answer(MessageResult::Ok);
    ASSERT_TRUE(window_->remove());
    EXPECT_EQ(test::SqliteFile(window_->home.firefoxStorePath()).rows("select host from moz_cookies order by id"),
              (Texts{".shop.test", "ads.test", "news.test"}));
}

TEST_F(KeepAndUndoTest, TheRestoreDialogRestoresTheChosenBackupAndForgetsChosenSites) {
    {
        std::ofstream keep(window_->harness.keepListPath);
        keep << "# mine\nnews.test\nexample.org\n";
    }
    MainWindow& f = loadAndAnalyse();
    ASSERT_TRUE(window_->remove());
    ASSERT_EQ(firefoxRows().size(), 2u);

    QTest::mouseClick(test::child<ClickableLabel>(f, "restoreLink"), Qt::LeftButton);
    // It opens once the backups are read.
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = f.findChild<QDialog*>(QStringLiteral("restoreDialog"));
        return dialog && dialog->isVisible();
    }));

    auto* kept = test::child<QListWidget>(*dialog, "keptSiteList");
    ASSERT_EQ(kept->count(), 2);
    EXPECT_EQ(kept->item(0)->text(), "news.test");
    kept->item(1)->setSelected(true);
    QTest::mouseClick(test::child<QPushButton>(*dialog, "stopKeepingButton"), Qt::LeftButton);
    EXPECT_EQ(keepFile(), "# mine\nnews.test\n");
    EXPECT_EQ(kept->count(), 1);

    auto* backups = test::child<QListWidget>(*dialog, "backupList");
    ASSERT_EQ(backups->count(), 1);
    const QStringList lines = backups->item(0)->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].trimmed(), "Mozilla Firefox, Default: 2 cookies");
    EXPECT_EQ(lines[2].trimmed(), "Google Chrome, Default: 2 cookies");
    // The newest backup comes chosen.
    auto* restore = test::child<QPushButton>(*dialog, "restoreBackupButton");
    EXPECT_TRUE(backups->item(0)->isSelected());
    EXPECT_TRUE(restore->isEnabled());
    // The bar follows the restore from nothing to its end, and goes with it; steps the window had no
    // time to paint may be passed over.
    QProgressBar* bar = test::progressBar(f);
    std::vector<int> positions;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int position) { positions.push_back(position); });
    QTest::mouseClick(restore, Qt::LeftButton);
    ASSERT_TRUE(boxesShown(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }));

    EXPECT_EQ(boxes()[1].text, "Restored 4 cookies.");
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), 100);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(firefoxRows(), firefoxBefore_);
    EXPECT_EQ(chromeRows(), chromeBefore_);
}

}  // namespace
}  // namespace cw
