#include "gui/Pictures.h"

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

QPixmap picture(const char* name, const char* state) {
    registerPictures();
    QString path = QStringLiteral(":/pictures/") + QString::fromLatin1(name);
    if (state) path += QLatin1Char('_') + QString::fromLatin1(state);
    return QPixmap(path + QStringLiteral(".png"));
}

}  // namespace cw
