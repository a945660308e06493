#include "gui/QtMessageBoxes.h"

#include <QEventLoop>
#include <QMessageBox>

namespace cw {
namespace {

MessageResult showHere(const std::string& text, const std::string& title, MessageButtons buttons, MessageIcon icon) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    box.setIcon(icon == MessageIcon::Error         ? QMessageBox::Critical
                : icon == MessageIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon);
    if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? MessageResult::Ok : MessageResult::Cancel;
}

}  // namespace

MessageResult QtMessageBoxes::show(const std::string& text, const std::string& title, MessageButtons buttons,
                                   MessageIcon icon) {
    MessageResult result = MessageResult::Cancel;
    mainThread_.synchronize([&] { result = showHere(text, title, buttons, icon); });
    return result;
}

}  // namespace cw
