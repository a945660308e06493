#pragma once

#include <QPoint>
#include <functional>

class QWidget;

namespace cw {

// Dragging a frameless window by one of its parts. Each step moves the window by the cursor's
// travel since the last step, vertically first and then horizontally, as two separate moves. The
// cursor is read from the system each time it is needed (through cursorPos, a seam for tests),
// never taken from the mouse events.
class WindowDrag {
public:
    WindowDrag(QWidget& window, std::function<QPoint()> cursorPos);

    bool active() const { return active_; }
    // Mouse down: remembers where the cursor is and starts the drag.
    void press();
    // Mouse move: follows the cursor only while the drag is on.
    void move();
    // Mouse up: follows the cursor one last time and ends the drag.
    void release();

private:
    void follow();

    QWidget& window_;
    std::function<QPoint()> cursorPos_;
    bool active_ = false;
    QPoint last_;
};

}  // namespace cw
