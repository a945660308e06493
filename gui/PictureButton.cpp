/*
 * Draws one of six icons chosen by state and turns mouse and key input into signals and state
 * changes. setPicture stores each icon with its smallest size; setState switches only to states
 * that have a picture; the event handlers pick the state and then emit. pressed_ links a press to
 * its release, so only a press and release both inside the widget count as a click.
 */
#include "gui/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/ActivationKey.h"

namespace cw {

// Hover and mouse tracking let enter, leave and move events arrive with no button held.
PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void PictureButton::setPicture(PictureState state, const QIcon& picture) {
    const auto index = static_cast<std::size_t>(state);
    pictures_[index] = picture;
    QSize smallest;
    // The narrowest available size is kept: given 32x32 and 64x64 drawings, 32x32 is stored, and
    // paintEvent asks for that size at the screen's pixel ratio.
    for (const QSize& size : picture.availableSizes())
        if (smallest.isEmpty() || size.width() < smallest.width()) smallest = size;
    sizes_[index] = smallest;
    if (state == state_) update();
}

bool PictureButton::hasPicture(PictureState state) const {
    return !pictures_[static_cast<std::size_t>(state)].isNull();
}

void PictureButton::setState(PictureState state) {
    // A state with no picture is ignored, so setEnabled keeps the current picture when there is no
    // Disabled one.
    if (!hasPicture(state)) return;
    state_ = state;
    update();
}

void PictureButton::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    setState(enabled ? PictureState::Default : PictureState::Disabled);
}

void PictureButton::paintEvent(QPaintEvent*) {
    const auto index = static_cast<std::size_t>(state_);
    if (pictures_[index].isNull()) return;
    QPainter painter(this);
    // Drawn at its own size, not stretched.
    painter.drawPixmap(0, 0, pictures_[index].pixmap(sizes_[index], devicePixelRatioF()));
}

void PictureButton::enterEvent(QEnterEvent*) {
    setState(PictureState::Entered);
    emit mouseEnter();
}

void PictureButton::leaveEvent(QEvent*) {
    setState(PictureState::Default);
    emit mouseLeave();
}

void PictureButton::mousePressEvent(QMouseEvent*) {
    pressed_ = true;
    emit mouseDown();
    // mouseDown is emitted before Down is set.
    setState(PictureState::Down);
}

void PictureButton::mouseMoveEvent(QMouseEvent*) { emit mouseMove(); }

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    if (wasPressed && inside) {
        // The clicked pictures take turns; without them the pointer is still over the image.
        if (state_ == PictureState::Clicked && hasPicture(PictureState::ClickedAgain)) {
            setState(PictureState::ClickedAgain);
        } else if (hasPicture(PictureState::Clicked)) {
            setState(PictureState::Clicked);
        } else {
            setState(PictureState::Entered);
        }
    } else {
        // A release outside the widget, or one with no matching press, returns to Default and
        // emits no click.
        setState(PictureState::Default);
    }
    if (wasPressed && inside) emit click();
    emit mouseUp();
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(*event)) {
        // The key clicks without changing the picture.
        emit click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace cw
