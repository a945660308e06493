/*
 * Drives the window through loading, analysing and removing with Space presses alone. After each
 * press it checks that the next phase's button is shown, holds the focus and carries the focus
 * mark. The verdicts come from a tracker list with a single rule, which matches one of the Chrome
 * store's two cookies and not the other. Only the removal's end box is expected before Exit closes
 * the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "EndToEndWindow.h"
#include "QtTestEnvironment.h"
#include "WindowControls.h"
#include "gui/FocusMark.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// A keyboard user goes through the whole flow with Space alone: each phase's button takes the
// focus of the one pressed, with the focus mark around it.
TEST(PhaseFocusTest, SpaceGoesFromPhaseToPhase) {
    test::TempDir lists;
    test::EndToEndWindow window;
    // The one rule makes .tracker.test the only tracking cookie, so the removal phase has
    // something to remove.
    window.judgeByTrackerLists(lists.path(), "||tracker.test^\n");
    window.home.writeChromeStore(
        {{13380000000000001, ".tracker.test", "id", "/", ""}, {13380000000000002, "news.test", "pref", "/", ""}});
    MainWindow& f = window.build();
    // Key clicks and QApplication::focusWidget act on the active window, so the test waits until
    // the window is active before giving focus.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto* mark = f.findChild<FocusMark*>(QStringLiteral("focusMark"));

    // Gives the focus as a Tab press would, the way a keyboard user reaches the first button.
    test::loadButton(f)->setFocus(Qt::TabFocusReason);
    // Pairs the button a phase presses with the one that should replace it and take its focus.
    struct Phase {
        QPushButton* pressed;
        QPushButton* next;
    };
    for (const Phase& phase :
         {Phase{test::loadButton(f), test::analyseButton(f)}, Phase{test::analyseButton(f), test::removeButton(f)},
          Phase{test::removeButton(f), test::exitButton(f)}}) {
        // Each pass relies on the previous one having moved the focus to its next button.
        ASSERT_EQ(QApplication::focusWidget(), phase.pressed);
        QTest::keyClick(phase.pressed, Qt::Key_Space);
        // Loading and analysing go on after the key press returns, so the wait allows up to 30
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return phase.next->isVisible(); }, 30000))
            << phase.next->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), phase.next) << phase.next->objectName().toStdString();
        EXPECT_EQ(mark->marked(), phase.next);
    }
    EXPECT_EQ(window.harness.boxes.shownBoxes().size(), 1u) << "the end box of the removal";
    QTest::keyClick(test::exitButton(f), Qt::Key_Space);
    // Space on Exit closes the window.
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace cw
