#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace cw {

// Dragging a frameless window by one of its parts. A press first asks the window system to move
// the window itself (QWindow::startSystemMove), the only way a Wayland compositor lets a window
// move; where the platform has no such move (X11 without a window manager that offers it, the
// offscreen platform), the window follows the cursor by hand. Each manual step moves the window by
// the cursor's travel since the last step, vertically first and then horizontally, as two separate
// moves. The cursor is read from the system each time it is needed (through cursorPos, a seam for
// tests), never taken from the mouse events. It is a child of the window it drags.
class WindowDrag : public QObject {
    Q_OBJECT

public:
    // systemMove asks the window system to take the drag over and says whether it did; by default
    // it asks the window's own QWindow.
    WindowDrag(QWidget& window, std::function<QPoint()> cursorPos, std::function<bool()> systemMove = {});

    bool active() const { return active_; }
    // Mouse down: hands the drag to the window system, or remembers where the cursor is and starts
    // the manual drag.
    void press();
    // Mouse move: follows the cursor only while a manual drag is on.
    void move();
    // Mouse up: follows the cursor one last time and ends the drag.
    void release();

private:
    void follow();

    QWidget& window_;
    std::function<QPoint()> cursorPos_;
    std::function<bool()> systemMove_;
    bool active_ = false;
    bool bySystem_ = false;  // the window system moves the window during this drag
    QPoint last_;
};

}  // namespace cw
