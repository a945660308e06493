#include "gui/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace cw {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void PictureButton::setPicture(PictureState state, const QPixmap& picture) {
    pictures_[static_cast<std::size_t>(state)] = picture;
    if (state == state_) update();
}

bool PictureButton::hasPicture(PictureState state) const {
    return !pictures_[static_cast<std::size_t>(state)].isNull();
}

void PictureButton::setState(PictureState state) {
    if (!hasPicture(state)) return;
    state_ = state;
    update();
}

void PictureButton::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    setState(enabled ? PictureState::Default : PictureState::Disabled);
}

void PictureButton::paintEvent(QPaintEvent*) {
    const QPixmap& shown = pictures_[static_cast<std::size_t>(state_)];
    if (shown.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);  // drawn at its own size, not stretched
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
        setState(PictureState::Default);
    }
    if (wasPressed && inside) emit click();
    emit mouseUp();
}

}  // namespace cw
