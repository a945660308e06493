#include "gui/WindowDrag.h"

#include <QWidget>

namespace cw {

WindowDrag::WindowDrag(QWidget& window, std::function<QPoint()> cursorPos)
    : window_(window), cursorPos_(std::move(cursorPos)) {}

void WindowDrag::press() {
    last_ = cursorPos_();
    active_ = true;
}

void WindowDrag::move() {
    if (active_) follow();
}

void WindowDrag::release() {
    follow();
    active_ = false;
}

void WindowDrag::follow() {
    const int dx = cursorPos_().x() - last_.x();
    const int dy = cursorPos_().y() - last_.y();
    window_.move(window_.x(), window_.y() + dy);
    window_.move(window_.x() + dx, window_.y());
    last_ = cursorPos_();
}

}  // namespace cw
