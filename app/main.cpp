#include <QApplication>
#include <QScreen>

#include "gui/AppServices.h"
#include "gui/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    cw::AppServices services;
    cw::MainWindow form(services.forMainWindow());
    if (form.endRequested()) return 0;
    form.move(form.screen()->availableGeometry().center() - form.rect().center());
    form.show();
    return application.exec();
}
