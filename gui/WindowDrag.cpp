/*
 * Carries out the drag. Press chooses between a system move and a manual one, and only the manual
 * case moves the window itself, by cursor deltas.
 */
#include "gui/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace cw {

WindowDrag::WindowDrag(QWidget& window, std::function<QPoint()> cursorPos, std::function<bool()> systemMove)
    : QObject(&window), window_(window), cursorPos_(std::move(cursorPos)), systemMove_(std::move(systemMove)) {
    if (!systemMove_) {
        // A window with no native handle yet gets no system move.
        systemMove_ = [&window] {
            QWindow* handle = window.windowHandle();
            return handle && handle->startSystemMove();
        };
    }
}

void WindowDrag::press() {
    bySystem_ = systemMove_();
    if (!bySystem_) last_ = cursorPos_();
    active_ = true;
}

void WindowDrag::move() {
    if (active_ && !bySystem_) follow();
}

void WindowDrag::release() {
    if (!bySystem_) follow();
    active_ = false;
    bySystem_ = false;
}

void WindowDrag::follow() {
    // With the cursor at (100,100) and then at (110,95), a window at (200,200) goes to (200,195)
    // and then to (210,195).
    const int dx = cursorPos_().x() - last_.x();
    const int dy = cursorPos_().y() - last_.y();
    window_.move(window_.x(), window_.y() + dy);
    window_.move(window_.x() + dx, window_.y());
    last_ = cursorPos_();
}

}  // namespace cw
