// The frameless window's own controls: dragging by the header, minimise, close and the links.
#include "gui/MainWindow.h"

namespace cw {

void MainWindow::connectWindowControls() {
    onSignal(headerImage_, &PictureButton::mouseDown, [this] { onHeaderPressed(); });
    onSignal(headerImage_, &PictureButton::mouseMove, [this] { onHeaderDragged(); });
    onSignal(headerImage_, &PictureButton::mouseUp, [this] { onHeaderReleased(); });
    onSignal(minimizeButton_, &PictureButton::click, [this] { showMinimized(); });
    onSignal(closeButton_, &PictureButton::click, [this] { requestEnd(); });
    onSignal(helpLink_, &ClickableLabel::click, [this] { onHelpClicked(); });
    onSignal(contactSupportLink_, &ClickableLabel::click, [this] { onContactSupportClicked(); });
    onSignal(updateLink_, &ClickableLabel::click, [this] { onUpdateClicked(); });
}

void MainWindow::moveBy(std::int32_t dx, std::int32_t dy) {
    move(x(), y() + dy);  // vertical first, then horizontal: two separate moves
    move(x() + dx, y());
}

void MainWindow::onHeaderPressed() {
    state_.dragLastX = services_.desktop.cursorPos().x();
    state_.dragLastY = services_.desktop.cursorPos().y();
    state_.dragActive = true;
}

void MainWindow::onHeaderDragged() {
    if (!state_.dragActive) return;
    const std::int32_t dx = services_.desktop.cursorPos().x() - state_.dragLastX;
    const std::int32_t dy = services_.desktop.cursorPos().y() - state_.dragLastY;
    moveBy(dx, dy);
    const QPoint now = services_.desktop.cursorPos();
    state_.dragLastX = now.x();
    state_.dragLastY = now.y();
}

void MainWindow::onHeaderReleased() {
    const std::int32_t dx = services_.desktop.cursorPos().x() - state_.dragLastX;
    const std::int32_t dy = services_.desktop.cursorPos().y() - state_.dragLastY;
    moveBy(dx, dy);
    state_.dragActive = false;
}

void MainWindow::onHelpClicked() { services_.desktop.openUrl(services_.config.siteBaseUrl + "/help/"); }

void MainWindow::onContactSupportClicked() { services_.desktop.openUrl(services_.config.siteBaseUrl + "/support/"); }

}  // namespace cw
