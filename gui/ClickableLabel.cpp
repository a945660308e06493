/*
 * Turns a press and release inside the label into one click signal, and an activation key into an
 * immediate click.
 */
#include "gui/ClickableLabel.h"

#include <QMouseEvent>

#include "gui/ActivationKey.h"

namespace cw {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::enterEvent(QEnterEvent*) { emit mouseEnter(); }

void ClickableLabel::leaveEvent(QEvent*) { emit mouseLeave(); }

void ClickableLabel::mousePressEvent(QMouseEvent*) { pressed_ = true; }

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged out of the label before release is no click; pressed_ is cleared
    // either way.
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked) emit click();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(*event)) {
        emit click();
        return;
    }
    QLabel::keyPressEvent(event);
}

}  // namespace cw
