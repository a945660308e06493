/*
 * Turns Qt's enter, leave, press and release events into the label's signals. A click is a press
 * followed by a release inside the label's rectangle.
 */
#include "app/TLabel.h"

#include <QMouseEvent>

namespace cw {

TLabel::TLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TLabel::enterEvent(QEnterEvent*) { emit MouseEnter(); }

void TLabel::leaveEvent(QEvent*) { emit MouseLeave(); }

void TLabel::mousePressEvent(QMouseEvent*) { pressed_ = true; }

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label after a press emits no click. pressed_ is cleared either way.
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked) emit Click();
}

}  // namespace cw
