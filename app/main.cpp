#include <QApplication>
#include <QScreen>

#include "gui/AppServices.h"
#include "gui/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    cw::AppServices services;
    cw::MainWindow window(services.forMainWindow());
    if (window.endRequested()) return 0;
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
