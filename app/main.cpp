#include <QApplication>
#include <QScreen>

#include "gui/AppServices.h"
#include "gui/MainWindow.h"
#include "gui/ProgramIcon.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Ties the windows to the installed desktop entry, so the task bar shows its name and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(cw::kDesktopId));
    QApplication::setWindowIcon(cw::programIcon());
    cw::AppServices services;
    cw::MainWindow window(services.forMainWindow());
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    services.startListRefresh();
    return application.exec();
}
