/*
 * Paints one pixmap per state and moves between states on mouse events, emitting a signal for
 * each. SetState is the only place state_ changes, and it ignores states without a picture, so
 * paintEvent shows the last state that had one. pressed_ ties a press to its release, so a click
 * needs both.
 */
#include "app/JvImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace cw {

JvImage::JvImage(QWidget* parent) : QWidget(parent) {
    // Hover and mouse tracking let enter, leave and button-less moves reach the handlers.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void JvImage::SetPicture(TPicState state, const QPixmap& picture) {
    pictures_[static_cast<std::size_t>(state)] = picture;
    // Only a change to the picture on show needs a repaint.
    if (state == state_) update();
}

bool JvImage::HasPicture(TPicState state) const { return !pictures_[static_cast<std::size_t>(state)].isNull(); }

void JvImage::SetState(TPicState state) {
    if (!HasPicture(state)) return;
    state_ = state;
    update();
}

void JvImage::SetEnabled(bool enabled) {
    setEnabled(enabled);
    // When the target state has no picture, the widget's enabled flag still changes but the shown
    // state stays.
    SetState(enabled ? TPicState::stDefault : TPicState::stDisabled);
}

void JvImage::paintEvent(QPaintEvent*) {
    const QPixmap& shown = pictures_[static_cast<std::size_t>(state_)];
    if (shown.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);  // drawn at its own size, not stretched
}

void JvImage::enterEvent(QEnterEvent*) {
    SetState(TPicState::stEntered);
    emit MouseEnter();
}

void JvImage::leaveEvent(QEvent*) {
    SetState(TPicState::stDefault);
    emit MouseLeave();
}

void JvImage::mousePressEvent(QMouseEvent*) {
    pressed_ = true;
    emit MouseDown();
    SetState(TPicState::stDown);
}

void JvImage::mouseMoveEvent(QMouseEvent*) { emit MouseMove(); }

void JvImage::mouseReleaseEvent(QMouseEvent* event) {
    // pressed_ is cleared first, so a release without a press neither clicks nor cycles.
    const bool wasPressed = pressed_;
    pressed_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    // With both clicked pictures, clicks alternate: clicked1, then clicked2, then clicked1 again.
    if (wasPressed && inside) {
        // The clicked pictures take turns; without them the pointer is still over the image.
        if (state_ == TPicState::stClicked1 && HasPicture(TPicState::stClicked2)) {
            SetState(TPicState::stClicked2);
        } else if (HasPicture(TPicState::stClicked1)) {
            SetState(TPicState::stClicked1);
        } else {
            SetState(TPicState::stEntered);
        }
    } else {
        SetState(TPicState::stDefault);
    }
    if (wasPressed && inside) emit Click();
    emit MouseUp();
}

}  // namespace cw
