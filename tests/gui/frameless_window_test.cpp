/*
 * Checks the window drawn without a system frame. Dragging its header image moves it, its own
 * minimize and close buttons and header links act on clicks, and none of those controls ever
 * starts a drag. Each test builds the window through the harness at a known position; the
 * harness's desktop fake supplies the cursor position and records the links that were opened.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "WindowHarness.h"

namespace cw {
namespace {

using test::WindowHarness;

class FramelessWindow : public testing::Test {
protected:
    void SetUp() override {
        // The links' pages are built on this base, as the expected URLs show.
        h_.config.siteBaseUrl = "http://site.test";
        MainWindow& f = h_.build();
        f.move(100, 100);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }
    WindowHarness h_;
};

TEST_F(FramelessWindow, DraggingTheHeaderMovesTheWindowByTheCursorsTravel) {
    MainWindow& f = *h_.form;
    const QPoint start = f.pos();
    // The window follows h_.desktop.cursor, not the event's local point. The local point moves by
    // (10, 1) while the cursor moves by (20, 5), and the window moves by the cursor's (20, 5).
    h_.desktop.cursor = {400, 300};
    QTest::mousePress(test::headerImage(f), Qt::LeftButton, {}, QPoint(200, 30));
    h_.desktop.cursor = {420, 305};
    QTest::mouseMove(test::headerImage(f), QPoint(210, 31));
    EXPECT_EQ(f.pos(), start + QPoint(20, 5));
    h_.desktop.cursor = {430, 310};
    // The release still applies its last cursor step, so the total travel becomes (30, 10).
    QTest::mouseRelease(test::headerImage(f), Qt::LeftButton, {}, QPoint(211, 32));
    EXPECT_EQ(f.pos(), start + QPoint(30, 10));
    EXPECT_FALSE(test::headerDrag(f)->active());
    // Without a press, moving over the header does not move the window.
    h_.desktop.cursor = {600, 600};
    QTest::mouseMove(test::headerImage(f), QPoint(100, 20));
    EXPECT_EQ(f.pos(), start + QPoint(30, 10));
}

TEST_F(FramelessWindow, WindowButtonsAndLinksNeverStartADrag) {
    MainWindow& f = *h_.form;
    const QPoint start = f.pos();
    for (QWidget* control : {static_cast<QWidget*>(test::minimizeButton(f)), static_cast<QWidget*>(test::helpLink(f)),
                             static_cast<QWidget*>(test::contactSupportLink(f))}) {
        // The cursor is reset for each control, so each one sees a 40 by 60 pixel travel that
        // would move the window if a drag had started.
        h_.desktop.cursor = {10, 10};
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(3, 3));
        h_.desktop.cursor = {50, 70};
        QTest::mouseMove(control, QPoint(4, 4));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(test::headerDrag(f)->active()) << control->objectName().toStdString();
    }
    EXPECT_EQ(f.pos(), start);
}

TEST_F(FramelessWindow, LinksOpenTheSitePagesWithNoMessageOfOurOwn) {
    MainWindow& f = *h_.form;
    QTest::mouseClick(test::helpLink(f), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(test::contactSupportLink(f), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(h_.desktop.openedUrls, (std::vector<std::string>{"http://site.test/help/", "http://site.test/support/"}));
    // Opening the pages goes only through the desktop fake, so no message box may appear.
    EXPECT_TRUE(h_.boxes.shownBoxes().empty());
}

TEST_F(FramelessWindow, WindowButtonsShowEnteredAndDownPictures) {
    MainWindow& f = *h_.form;
    QTest::mouseMove(test::minimizeButton(f), QPoint(5, 5));
    EXPECT_EQ(test::minimizeButton(f)->state(), PictureState::Entered);
    QTest::mousePress(test::minimizeButton(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(test::minimizeButton(f)->state(), PictureState::Down);
    QTest::mouseRelease(test::minimizeButton(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.isMinimized());
}

TEST_F(FramelessWindow, CloseButtonEndsTheProgram) {
    MainWindow& f = *h_.form;
    QTest::mouseClick(test::closeButton(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace cw
