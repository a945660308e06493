#include "gui/Pictures.h"

#include <QFile>
#include <QString>

// The pictures live in a static library, whose resources are not registered by themselves.
// Q_INIT_RESOURCE must be used at global scope, outside any namespace.
static void registerPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace cw {

QIcon picture(const char* name, const char* state) {
    registerPictures();
    QString path = QStringLiteral(":/pictures/") + QString::fromLatin1(name);
    if (state) path += QLatin1Char('_') + QString::fromLatin1(state);
    QIcon icon(path + QStringLiteral(".png"));
    // QIcon adds the @2x file by itself only when the application's ratio is above 1 at this moment;
    // added here, it is there for any screen the window moves to.
    const QString large = path + QStringLiteral("@2x.png");
    if (QFile::exists(large)) icon.addFile(large);
    return icon;
}

}  // namespace cw
