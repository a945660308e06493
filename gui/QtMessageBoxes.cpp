#include "gui/QtMessageBoxes.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace cw {
namespace {

// While a modal dialog runs (the update dialog during its download), it blocks every window that is
// not its own, an ownerless box included: the box then is modal itself, the newest modal window takes
// the input, and the window manager keeps it above that dialog. It gets no owner widget, which would
// hand it the dialog's look. Otherwise the box blocks nothing, so the main window stays usable.
void placeAboveModalDialog(QMessageBox& box) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        box.setWindowModality(Qt::NonModal);
        return;
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.winId();  // makes the box's native window, which takes the transient parent
    if (QWindow* dialog = modal->window()->windowHandle()) box.windowHandle()->setTransientParent(dialog);
}

}  // namespace

MessageResult QtMessageBoxes::show(const std::string& text, const std::string& title, MessageButtons buttons,
                                   MessageIcon icon) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(title));
    // Texts carry words of servers and files (an HTTP status line, a path): shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setIcon(icon == MessageIcon::Error         ? QMessageBox::Critical
                : icon == MessageIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon);
    QPushButton* undo = nullptr;
    if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    if (buttons == MessageButtons::OkUndo) {
        undo = box.addButton(QStringLiteral("Undo"), QMessageBox::ActionRole);
        undo->setObjectName(QStringLiteral("undoButton"));
        box.setDefaultButton(QMessageBox::Ok);
    }
    placeAboveModalDialog(box);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    // Without a window manager (a bare X server, a kiosk) nobody else hands the new box the keyboard,
    // nor gives it back to the window that had it once the box is answered.
    const QPointer<QWidget> hadKeyboard = QApplication::activeWindow();
    box.show();
    box.activateWindow();
    loop.exec();
    if (hadKeyboard && hadKeyboard->isVisible()) hadKeyboard->activateWindow();
    if (undo && box.clickedButton() == undo) return MessageResult::Undo;
    if (box.clickedButton() == box.button(QMessageBox::Ok)) return MessageResult::Ok;
    return buttons == MessageButtons::OkUndo ? MessageResult::Ok : MessageResult::Cancel;
}

}  // namespace cw
