#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace cw::test {

// Answers the real Qt message boxes as a user would: on the GUI thread it looks every few
// milliseconds for a visible box among the top-level windows and clicks its OK button (or the
// button the test chooses) with the mouse, through the window system layer, which drops clicks on a window a modal one
// blocks. It notes what each box said and what was on screen with it. A box that the click did not close is closed
// without an answer after a few seconds and noted as stuck, so that the fault fails the test instead of hanging it.
class RealBoxClicker {
public:
    struct Box {
        std::string text;
        bool overUpdateDialog = false;  // the update dialog was on screen
        bool keptAboveIt = false;       // the box's window stays above the update dialog's
        bool modal = false;
        bool stuck = false;  // the click did not reach it
    };

    // Which button of a box to click; null: OK.
    using ButtonChoice = std::function<QAbstractButton*(QMessageBox&)>;

    // beforeAnswer runs when a box is first seen, before the click.
    explicit RealBoxClicker(std::function<void(QMessageBox&)> beforeAnswer = {}, ButtonChoice choose = {});

    const std::vector<Box>& boxes() const { return boxes_; }
    std::vector<std::string> texts() const;

private:
    void look();

    std::function<void(QMessageBox&)> beforeAnswer_;
    ButtonChoice choose_;
    std::vector<Box> boxes_;
    QPointer<QMessageBox> answered_;
    QElapsedTimer sinceAnswer_;
    QTimer timer_;
};

// Clicks a widget with the left button through the window system layer, as the user's mouse does.
void userClick(QWidget* widget);

}  // namespace cw::test
