#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "gui/QtMessageBoxes.h"
#include "support/gui/QtTestEnvironment.h"
#include "support/gui/RealBoxClicker.h"

namespace cw {
namespace {

// With no modal dialog open a box blocks nothing: the window behind it takes the user's click while
// the box waits for its answer. A box's text is shown as written, even when it reads like markup.
TEST(QtMessageBoxesTest, WithoutAModalDialogTheWindowStaysUsable) {
    QtMessageBoxes boxes;
    QWidget window;
    auto* button = new QPushButton("Other", &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    Qt::TextFormat format = Qt::AutoText;
    test::RealBoxClicker clicker([&](QMessageBox& box) {
        format = box.textFormat();
        test::userClick(button);
    });

    const std::string text = "<b>HTTP/1.0 404 Not Found</b>";
    EXPECT_EQ(boxes.show(text, "Error", MessageButtons::OkCancel, MessageIcon::Error), MessageResult::Ok);

    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(clicker.boxes().size(), 1u);
    EXPECT_EQ(clicker.boxes()[0].text, text);
    EXPECT_FALSE(clicker.boxes()[0].modal);
    EXPECT_FALSE(clicker.boxes()[0].stuck);
    EXPECT_EQ(format, Qt::PlainText);
}

// A box takes the keyboard when it shows and hands it back to the window that had it once answered:
// where no window manager moves the keyboard, a keyboard user can still answer the box and go on.
TEST(QtMessageBoxesTest, TakesTheKeyboardAndHandsItBack) {
    QtMessageBoxes boxes;
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool boxHadKeyboard = false;
    // The box is activated by an event after it shows, which a busy machine delivers later.
    test::RealBoxClicker clicker([&](QMessageBox& box) {
        boxHadKeyboard = QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, 3000);
    });

    EXPECT_EQ(boxes.show("Removed 3 tracking cookies.", "Crumbwarden", MessageButtons::Ok, MessageIcon::Information), MessageResult::Ok);

    EXPECT_TRUE(boxHadKeyboard);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        << "the keyboard stayed with the closed box";
}

// Escape answers a box as closing it does: Cancel where it has one, else OK (never Undo).
TEST(QtMessageBoxesTest, EscapeAnswersAsClosingTheBoxDoes) {
    QtMessageBoxes boxes;
    const struct {
        MessageButtons buttons;
        MessageResult answer;
    } cases[] = {{MessageButtons::OkCancel, MessageResult::Cancel},
                 {MessageButtons::Ok, MessageResult::Ok},
                 {MessageButtons::OkUndo, MessageResult::Ok}};
    for (const auto& c : cases) {
        for (const bool byEscape : {true, false}) {
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* box = qobject_cast<QMessageBox*>(widget);
                    if (!box || !box->isVisible()) continue;
                    if (byEscape) {
                        QTest::keyClick(box, Qt::Key_Escape);
                    } else {
                        box->close();
                    }
                }
            });
            look.start(10);
            EXPECT_EQ(boxes.show("Text", "Title", c.buttons, MessageIcon::None), c.answer)
                << (byEscape ? "Escape" : "close") << " on a box with "
                << (c.buttons == MessageButtons::Ok         ? "OK"
                    : c.buttons == MessageButtons::OkCancel ? "OK and Cancel"
                                                            : "OK and Undo");
        }
    }
}

}  // namespace
}  // namespace cw
