#include <QApplication>
#include <QScreen>

#include "app/AppServices.h"
#include "app/MainFormUnit.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    cw::AppServices services;
    cw::TForm1 form(services.ForMainWindow());
    if (form.EndRequested()) return 0;
    form.move(form.screen()->availableGeometry().center() - form.rect().center());
    form.show();
    return application.exec();
}
