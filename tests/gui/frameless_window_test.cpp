#include <gtest/gtest.h>

#include <QTest>

#include "WindowHarness.h"

namespace cw {
namespace {

using test::WindowHarness;

class FramelessWindow : public testing::Test {
protected:
    void SetUp() override {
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
    h_.desktop.cursor = {400, 300};
    QTest::mousePress(f.headerImage, Qt::LeftButton, {}, QPoint(200, 30));
    h_.desktop.cursor = {420, 305};
    QTest::mouseMove(f.headerImage, QPoint(210, 31));
    EXPECT_EQ(f.pos(), start + QPoint(20, 5));
    h_.desktop.cursor = {430, 310};
    QTest::mouseRelease(f.headerImage, Qt::LeftButton, {}, QPoint(211, 32));
    EXPECT_EQ(f.pos(), start + QPoint(30, 10));
    EXPECT_FALSE(f.state().dragActive);
    // Without a press, moving over the header does not move the window.
    h_.desktop.cursor = {600, 600};
    QTest::mouseMove(f.headerImage, QPoint(100, 20));
    EXPECT_EQ(f.pos(), start + QPoint(30, 10));
}

TEST_F(FramelessWindow, WindowButtonsAndLinksNeverStartADrag) {
    MainWindow& f = *h_.form;
    const QPoint start = f.pos();
    for (QWidget* control : {static_cast<QWidget*>(f.minimizeButton), static_cast<QWidget*>(f.helpLink),
                             static_cast<QWidget*>(f.contactSupportLink)}) {
        h_.desktop.cursor = {10, 10};
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(3, 3));
        h_.desktop.cursor = {50, 70};
        QTest::mouseMove(control, QPoint(4, 4));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(f.state().dragActive) << control->objectName().toStdString();
    }
    EXPECT_EQ(f.pos(), start);
}

TEST_F(FramelessWindow, LinksOpenTheSitePagesWithNoMessageOfOurOwn) {
    MainWindow& f = *h_.form;
    QTest::mouseClick(f.helpLink, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(f.contactSupportLink, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(h_.desktop.openedUrls, (std::vector<std::string>{"http://site.test/help/", "http://site.test/support/"}));
    EXPECT_TRUE(h_.boxes.shownBoxes().empty());
}

TEST_F(FramelessWindow, WindowButtonsShowEnteredAndDownPictures) {
    MainWindow& f = *h_.form;
    QTest::mouseMove(f.minimizeButton, QPoint(5, 5));
    EXPECT_EQ(f.minimizeButton->state(), PictureState::Entered);
    QTest::mousePress(f.minimizeButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.minimizeButton->state(), PictureState::Down);
    QTest::mouseRelease(f.minimizeButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.isMinimized());
}

TEST_F(FramelessWindow, CloseButtonEndsTheProgram) {
    MainWindow& f = *h_.form;
    QTest::mouseClick(f.closeButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.endRequested());
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace cw
