/*
 * Qt versions of the desktop services: the cursor position from QCursor, and addresses or local
 * files handed to QDesktopServices.
 */
#include "gui/DesktopServices.h"

#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

namespace cw {

QPoint QtDesktopServices::cursorPos() { return QCursor::pos(); }

void QtDesktopServices::openUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtDesktopServices::openFile(const std::string& path) {
    // fromLocalFile builds a file URL from the path, so spaces and separators in it are not read
    // as address syntax.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace cw
