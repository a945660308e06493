/*
 * Answers Qt message boxes on a timer with clicks that go through the window system. The
 * constructor starts the timer. look records a box it has not seen before, runs the hook and
 * clicks the chosen button or OK. It then keeps watching that same box until it closes or the
 * stuck limit passes. texts reads back the record.
 */
#include "RealBoxClicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "gui/windows/UpdateDialog.h"

namespace cw::test {
namespace {

constexpr int kLookEveryMs = 10;
// The box counts as stuck five seconds after the click.
constexpr qint64 kStuckAfterMs = 5000;

UpdateDialog* visibleUpdateDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<UpdateDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace

// QTest's click on a widget hands the event straight to it, past the blocking; its click on a window
// goes through the window system layer as the mouse's does, where Qt applies modality.
void userClick(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    // The widget's centre is mapped to global coordinates and back into the top-level window's,
    // because the click is given to the window, not to the widget.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(widget->rect().center())));
}

RealBoxClicker::RealBoxClicker(std::function<void(QMessageBox&)> beforeAnswer, ButtonChoice choose)
    : beforeAnswer_(std::move(beforeAnswer)), choose_(std::move(choose)) {
    // The timer fires from the GUI thread's event loop, so look runs only while a test spins that
    // loop, for instance inside qWaitFor.
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(kLookEveryMs);
}

std::vector<std::string> RealBoxClicker::texts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes_) texts.push_back(box.text);
    return texts;
}

void RealBoxClicker::look() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible()) continue;
        // answered_ is a QPointer, so it reads null once the box is destroyed; a visible box equal
        // to it was already clicked and has not closed.
        if (box == answered_) {
            // Returning here leaves every other box unexamined until this one closes or times out.
            if (sinceAnswer_.elapsed() < kStuckAfterMs) return;
            boxes_.back().stuck = true;
            // The box is closed without any of its buttons being chosen; boxes_.back() is this
            // box's record because it was the last one pushed.
            box->done(QMessageBox::NoButton);
            return;
        }
        Box seen{box->text().toStdString()};
        if (UpdateDialog* dialog = visibleUpdateDialog()) {
            seen.overUpdateDialog = true;
            // A box with no native window yet counts as not kept above the dialog.
            seen.keptAboveIt = box->windowHandle() && box->windowHandle()->transientParent() == dialog->windowHandle();
        }
        seen.modal = box->isModal();
        boxes_.push_back(seen);
        answered_ = box;
        sinceAnswer_.start();
        if (beforeAnswer_) beforeAnswer_(*box);
        QAbstractButton* chosen = choose_ ? choose_(*box) : nullptr;
        // When the choice returns null, OK is clicked.
        userClick(chosen ? chosen : box->button(QMessageBox::Ok));
        return;
    }
}

}  // namespace cw::test
