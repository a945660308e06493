/*
 * Computes the update dialog's top-left corner from the main window's frame or from the primary
 * screen.
 */
#include "gui/windows/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace cw {

QPoint updateDialogPosition(QSize dialogSize, const QWidget* mainWindow) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect over = mainWindow && mainWindow->isVisible() ? mainWindow->frameGeometry() : screen->geometry();
    const QRect desktop = screen->virtualGeometry();
    // Over an 800 by 600 frame at (0,0), a 400 by 200 dialog goes to (200,200).
    const int left = over.x() + (over.width() - dialogSize.width()) / 2;
    const int top = over.y() + (over.height() - dialogSize.height()) / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

}  // namespace cw
