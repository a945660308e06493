/*
 * Builds an UpdateDialog over a fake HTTP client serving a 1000-byte installer and a cursor
 * function that reads cursor_. The download blocks at its 100-byte chunk on a promise until the
 * test releases it, so the dialog stays mid-download while it is inspected. The tests check the
 * frameless layout and pixel colours, dragging driven by cursor_, how the progress counts are cut
 * to fit the bar, and how Escape or the end of the download closes the dialog. A separate suite
 * checks updateDialogPosition, which places the dialog over a visible main window or the screen.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <future>
#include <utility>

#include "gui/windows/DialogPlacement.h"
#include "gui/windows/UpdateDialog.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/UrlTableHttpClient.h"
#include "support/gui/QtTestEnvironment.h"
#include "support/gui/ScriptedMessageBoxes.h"

namespace cw {
namespace {

const QColor kAccent(250, 151, 22);
constexpr const char* kInstallerUrl = "http://127.0.0.1:18080/downloads/Crumbwarden.exe";

// The dialog with a small download held after its first chunk until the test lets it go, so
// layout, dragging and progress are looked at while the download is still busy.
class UpdateDialogTest : public testing::Test {
protected:
    void SetUp() override {
        auto client = std::make_unique<test::UrlTableHttpClient>();
        client->serve(kInstallerUrl, test::UrlTableHttpClient::body(std::string(1000, 'x')));
        // The lambda holds its own copy of the shared future, so the download thread can wait on
        // it.
        client->onChunk = [released = released_](std::size_t bytes) {
            if (bytes == 100) released.wait();
        };
        dialog_ = std::make_unique<UpdateDialog>(
            UpdateDownload{std::move(client), kInstallerUrl, dir_ / "update.exe", boxes_}, [this] { return cursor_; });
    }

    // Releasing first matters because dialog_ is destroyed before release_: a download still held
    // at its chunk would otherwise have no one left to free it.
    void TearDown() override {
        letTheDownloadGo();
        dialog_.reset();
    }

    void letTheDownloadGo() {
        // std::exchange makes set_value run at most once; a second call on the same promise would
        // throw.
        if (!std::exchange(letGo_, true)) release_.set_value();
    }

    template <typename T>
    T* find(const char* name) {
        // A missing child fails the test by name but returns null, so callers still ASSERT before
        // using it.
        T* child = dialog_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    test::TempDir dir_;
    test::ScriptedMessageBoxes boxes_;
    QPoint cursor_{500, 300};
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool letGo_ = false;
    // Declared last so the dialog is destroyed before the members it was built from.
    std::unique_ptr<UpdateDialog> dialog_;
};

TEST_F(UpdateDialogTest, HasItsLayout) {
    EXPECT_TRUE(dialog_->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog_->size(), QSize(348, 100));  // client area 344 x 96 inside a 2-pixel border
    EXPECT_EQ(dialog_->font().family(), "Tahoma");
    EXPECT_EQ(dialog_->font().pixelSize(), 11);

    auto* background = find<QFrame>("background");
    auto* header = find<QLabel>("header");
    auto* separator = find<QFrame>("accentLine");
    auto* bar = find<QProgressBar>("progressBar");
    ASSERT_TRUE(background && header && separator && bar);
    EXPECT_EQ(background->mapTo(dialog_.get(), QPoint(0, 0)), QPoint(2, 2));
    // At (2,2), 345 x 97 reaches to x 346 and y 98, one pixel short of the far border edge.
    EXPECT_EQ(background->size(), QSize(345, 97));
    EXPECT_EQ(background->frameShadow(), QFrame::Raised);
    EXPECT_EQ(header->parentWidget(), background);
    EXPECT_EQ(header->geometry(), QRect(14, 0, 67, 30));
    EXPECT_EQ(header->text(), "Update");
    EXPECT_EQ(header->font().family(), "Segoe UI");
    EXPECT_EQ(header->font().pixelSize(), 21);
    EXPECT_EQ(separator->geometry(), QRect(14, 36, 315, 1));
    EXPECT_EQ(bar->geometry(), QRect(14, 57, 315, 15));
    EXPECT_EQ(bar->minimum(), 0);

    // The border in the accent colour, the white panel inside, the accent line under the title.
    const QImage image = dialog_->grab().toImage();
    // The pixels checked are the left border, the bottom-right corner, white space between the
    // line (dialog y 38) and the bar (dialog y 59), and the line itself at 2 + 36.
    EXPECT_EQ(image.pixelColor(0, 0), kAccent);
    EXPECT_EQ(image.pixelColor(1, 50), kAccent);
    EXPECT_EQ(image.pixelColor(347, 99), kAccent);
    EXPECT_EQ(image.pixelColor(200, 48), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2 + 100, 2 + 36), kAccent);
}

// The dialog moves by cursor_, the position it is given, not by the event positions. For example,
// with a press at (100,100), +20,+5 gives (120,105); the release adds +10,+5 to reach (130,110);
// later moves leave it there.
TEST_F(UpdateDialogTest, DragsByTheBackgroundByExactlyTheCursorsOffset) {
    auto* background = find<QFrame>("background");
    ASSERT_TRUE(background);
    dialog_->move(100, 100);

    // Moving without a press does nothing.
    cursor_ += QPoint(40, 40);
    QTest::mouseMove(background, QPoint(60, 60));
    EXPECT_EQ(dialog_->pos(), QPoint(100, 100));

    QTest::mousePress(background, Qt::LeftButton, {}, QPoint(50, 50));
    cursor_ += QPoint(20, 5);
    QTest::mouseMove(background, QPoint(55, 52));
    EXPECT_EQ(dialog_->pos(), QPoint(120, 105));
    cursor_ += QPoint(10, 5);
    QTest::mouseRelease(background, Qt::LeftButton, {}, QPoint(58, 54));
    EXPECT_EQ(dialog_->pos(), QPoint(130, 110));

    cursor_ += QPoint(50, 50);
    QTest::mouseMove(background, QPoint(70, 70));
    EXPECT_EQ(dialog_->pos(), QPoint(130, 110));
}

TEST_F(UpdateDialogTest, ProgressKeepsTheLow32BitsOfTheCounts) {
    auto* bar = find<QProgressBar>("progressBar");
    ASSERT_TRUE(bar);
    bar->setValue(50);
    // 0x1'0000'4000 keeps only 0x4000 as the maximum, and the earlier 50 is reset to 0.
    dialog_->downloadBegins(0x1'0000'4000LL);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->maximum(), 0x4000);
    dialog_->downloadProgress(0x1'0000'1000LL);
    EXPECT_EQ(bar->value(), 0x1000);
}

// Escape cancels the download; the dialog stays until the download has stopped writing and its end
// closes it.
TEST_F(UpdateDialogTest, EscapeCancelsTheDownloadAndItsEndClosesIt) {
    // Escape arrives while the download is held at 100 bytes, so the dialog must still be open.
    // Once released, the download sees the cancel, writes no file and shows no box.
    dialog_->show();
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog_->isVisible());
    letTheDownloadGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog_->isVisible(); }, 5000));
    EXPECT_FALSE(dialog_->downloadComplete());
    EXPECT_TRUE(dialog_->cancelled());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "update.exe"));
    EXPECT_TRUE(boxes_.shownBoxes().empty());
}

TEST_F(UpdateDialogTest, TheDownloadsEndClosesIt) {
    dialog_->show();
    letTheDownloadGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog_->isVisible(); }, 5000));
    EXPECT_TRUE(dialog_->downloadComplete());
    // The whole 1000-byte body reaches the target path only after the release.
    EXPECT_EQ(test::readFileBytes(dir_ / "update.exe"), std::string(1000, 'x'));
    EXPECT_TRUE(boxes_.shownBoxes().empty());
}

struct PlacementCase {
    const char* name;
    QRect mainWindow;  // empty: no main window visible
    QPoint expected;   // negative: centred on the screen
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, CentresOverTheMainWindowOrTheScreenWithinTheDesktop) {
    const auto& c = GetParam();
    QWidget mainWindow(nullptr, Qt::FramelessWindowHint);
    if (!c.mainWindow.isEmpty()) {
        mainWindow.setGeometry(c.mainWindow);
        mainWindow.show();
    }
    // A negative expected point means the centre of the primary screen for a 348 x 100 dialog.
    QPoint expected = c.expected;
    if (expected.x() < 0) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        expected = QPoint(screen.x() + (screen.width() - 348) / 2, screen.y() + (screen.height() - 100) / 2);
    }
    // A hidden main window must place the dialog just as no window does.
    EXPECT_EQ(updateDialogPosition(QSize(348, 100), &mainWindow), expected);
    EXPECT_EQ(updateDialogPosition(QSize(348, 100), c.mainWindow.isEmpty() ? nullptr : &mainWindow), expected);
}

// Centring is (644-348)/2 = 148 and (483-100)/2 = 191: 80+148 = 228 and 50+191 = 241. At -500,-400
// this gives -352,-209, clamped to 0,0. At 700,500 it gives 848,691, left unclamped.
INSTANTIATE_TEST_SUITE_P(
    Places, PlacementTest,
    testing::Values(PlacementCase{"OverTheMainWindow", QRect(80, 50, 644, 483), QPoint(228, 241)},
                    PlacementCase{"OnTheScreenWhenNoMainWindowIsVisible", QRect(), QPoint(-1, -1)},
                    PlacementCase{"NotPastTheDesktopsLeftAndTop", QRect(-500, -400, 644, 483), QPoint(0, 0)},
                    PlacementCase{"PastTheRightAndBottomIsLeft", QRect(700, 500, 644, 483), QPoint(848, 691)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
