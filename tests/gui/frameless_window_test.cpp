#include <gtest/gtest.h>

#include <QTest>

#include "FormHarness.h"

namespace cw {
namespace {

using test::FormHarness;

class FramelessWindow : public testing::Test {
protected:
    void SetUp() override {
        h.Config.SiteBaseUrl = "http://site.test";
        TForm1& f = h.Build();
        f.move(100, 100);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }
    FormHarness h;
};

TEST_F(FramelessWindow, DraggingTheHeaderMovesTheWindowByTheCursorsTravel) {
    TForm1& f = *h.Form;
    const QPoint start = f.pos();
    h.Desktop.Cursor = {400, 300};
    QTest::mousePress(f.JvImage1, Qt::LeftButton, {}, QPoint(200, 30));
    h.Desktop.Cursor = {420, 305};
    QTest::mouseMove(f.JvImage1, QPoint(210, 31));
    EXPECT_EQ(f.pos(), start + QPoint(20, 5));
    h.Desktop.Cursor = {430, 310};
    QTest::mouseRelease(f.JvImage1, Qt::LeftButton, {}, QPoint(211, 32));
    EXPECT_EQ(f.pos(), start + QPoint(30, 10));
    EXPECT_FALSE(f.State().DragActive);
    // Without a press, moving over the header does not move the window.
    h.Desktop.Cursor = {600, 600};
    QTest::mouseMove(f.JvImage1, QPoint(100, 20));
    EXPECT_EQ(f.pos(), start + QPoint(30, 10));
}

TEST_F(FramelessWindow, WindowButtonsAndLinksNeverStartADrag) {
    TForm1& f = *h.Form;
    const QPoint start = f.pos();
    for (QWidget* control : {static_cast<QWidget*>(f.MinButton), static_cast<QWidget*>(f.HelpLabel),
                             static_cast<QWidget*>(f.Conact_SupportLabel)}) {
        h.Desktop.Cursor = {10, 10};
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(3, 3));
        h.Desktop.Cursor = {50, 70};
        QTest::mouseMove(control, QPoint(4, 4));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(f.State().DragActive) << control->objectName().toStdString();
    }
    EXPECT_EQ(f.pos(), start);
}

TEST_F(FramelessWindow, LinksOpenTheSitePagesWithNoMessageOfOurOwn) {
    TForm1& f = *h.Form;
    QTest::mouseClick(f.HelpLabel, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(f.Conact_SupportLabel, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(h.Desktop.OpenedUrls, (std::vector<std::string>{"http://site.test/help/", "http://site.test/support/"}));
    EXPECT_TRUE(h.Boxes.ShownBoxes().empty());
}

TEST_F(FramelessWindow, WindowButtonsShowEnteredAndDownPictures) {
    TForm1& f = *h.Form;
    QTest::mouseMove(f.MinButton, QPoint(5, 5));
    EXPECT_EQ(f.MinButton->State(), TPicState::stEntered);
    QTest::mousePress(f.MinButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.MinButton->State(), TPicState::stDown);
    QTest::mouseRelease(f.MinButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.isMinimized());
}

TEST_F(FramelessWindow, CloseButtonEndsTheProgram) {
    TForm1& f = *h.Form;
    QTest::mouseClick(f.CloseButtion, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.EndRequested());
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace cw
