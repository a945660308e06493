/*
 * Takes the program icon from the desktop theme, or else its own 48-, 128- and 256-pixel copies.
 */
#include "gui/ProgramIcon.h"

namespace cw {

QIcon programIcon() {
    QIcon ownCopy;
    for (const int size : {48, 128, 256}) ownCopy.addFile(QStringLiteral(":/icons/crumbwarden-%1.png").arg(size));
    return QIcon::fromTheme(QString::fromLatin1(kDesktopId), ownCopy);
}

}  // namespace cw
