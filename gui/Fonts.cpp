/*
 * Registers the regular and bold Tahoma files with Qt's font database where they exist; missing
 * files are skipped without notice.
 */
#include "gui/Fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace cw {

void loadProgramFonts() {
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(QString::fromLatin1(path))) QFontDatabase::addApplicationFont(QString::fromLatin1(path));
}

}  // namespace cw
