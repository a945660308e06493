#pragma once

#include <QKeyEvent>

namespace cw {

// Enter, Return or Space, not held down: the keys that click the focused picture button or link.
inline bool isActivationKey(const QKeyEvent& event) {
    const int key = event.key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event.isAutoRepeat();
}

}  // namespace cw
