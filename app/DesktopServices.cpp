/*
 * Implements the desktop services with Qt: the cursor's global position, and opening addresses or
 * local files through QDesktopServices.
 */
#include "app/DesktopServices.h"

#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

namespace cw {

QPoint QtDesktopServices::CursorPos() { return QCursor::pos(); }

void QtDesktopServices::OpenUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtDesktopServices::OpenFile(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace cw
