// Binds each control's events to the window's handlers. Every handler runs guarded: an
// exception that leaves it is shown in the standard error box and the program goes on.
#include <QPushButton>

#include "gui/MainWindow.h"

namespace cw {

void MainWindow::connectHandlers() {
    // The lambda is generic over the control and signal types, so one helper serves QPushButton,
    // PictureButton and ClickableLabel alike. The handler must be a MainWindow member taking no
    // arguments.
    auto bind = [this](auto* control, auto signal, void (MainWindow::*handler)()) {
        // The slot lambda takes no parameters, so any signal arguments, such as clicked's checked
        // flag, are dropped. Passing this as the context ends each connection when the window is
        // destroyed. The handler pointer is captured by value, so it outlives bind's call.
        connect(control, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // The four phase buttons each lead to their own click handler.
    bind(loadButton, &QPushButton::clicked, &MainWindow::onLoadClicked);
    bind(analyseButton, &QPushButton::clicked, &MainWindow::onAnalyseClicked);
    bind(removeButton, &QPushButton::clicked, &MainWindow::onRemoveClicked);
    bind(exitButton, &QPushButton::clicked, &MainWindow::onExitClicked);

    // Each browser tab is two controls: its picture gets down, up, enter and leave handlers, and
    // its text label gets click, enter and leave handlers. The three tabs repeat the same seven
    // bindings.
    bind(ieTab, &PictureButton::mouseDown, &MainWindow::ieTabMouseDown);
    bind(ieTab, &PictureButton::mouseUp, &MainWindow::ieTabMouseUp);
    bind(ieTab, &PictureButton::mouseEnter, &MainWindow::ieTabMouseEnter);
    bind(ieTab, &PictureButton::mouseLeave, &MainWindow::ieTabMouseLeave);
    bind(ieLabel, &ClickableLabel::click, &MainWindow::ieLabelClick);
    bind(ieLabel, &ClickableLabel::mouseEnter, &MainWindow::ieLabelMouseEnter);
    bind(ieLabel, &ClickableLabel::mouseLeave, &MainWindow::ieLabelMouseLeave);
    bind(chTab, &PictureButton::mouseDown, &MainWindow::chTabMouseDown);
    bind(chTab, &PictureButton::mouseUp, &MainWindow::chTabMouseUp);
    bind(chTab, &PictureButton::mouseEnter, &MainWindow::chTabMouseEnter);
    bind(chTab, &PictureButton::mouseLeave, &MainWindow::chTabMouseLeave);
    bind(chLabel, &ClickableLabel::click, &MainWindow::chLabelClick);
    bind(chLabel, &ClickableLabel::mouseEnter, &MainWindow::chLabelMouseEnter);
    bind(chLabel, &ClickableLabel::mouseLeave, &MainWindow::chLabelMouseLeave);
    bind(fxTab, &PictureButton::mouseDown, &MainWindow::fxTabMouseDown);
    bind(fxTab, &PictureButton::mouseUp, &MainWindow::fxTabMouseUp);
    bind(fxTab, &PictureButton::mouseEnter, &MainWindow::fxTabMouseEnter);
    bind(fxTab, &PictureButton::mouseLeave, &MainWindow::fxTabMouseLeave);
    bind(fxLabel, &ClickableLabel::click, &MainWindow::fxLabelClick);
    bind(fxLabel, &ClickableLabel::mouseEnter, &MainWindow::fxLabelMouseEnter);
    bind(fxLabel, &ClickableLabel::mouseLeave, &MainWindow::fxLabelMouseLeave);

    // Dragging the frameless window starts, follows and ends with these three header events.
    bind(headerImage, &PictureButton::mouseDown, &MainWindow::onHeaderPressed);
    bind(headerImage, &PictureButton::mouseMove, &MainWindow::onHeaderDragged);
    bind(headerImage, &PictureButton::mouseUp, &MainWindow::onHeaderReleased);
    bind(minimizeButton, &PictureButton::click, &MainWindow::onMinimizeClicked);
    bind(closeButton, &PictureButton::click, &MainWindow::onCloseClicked);
    bind(helpLink, &ClickableLabel::click, &MainWindow::onHelpClicked);
    bind(contactSupportLink, &ClickableLabel::click, &MainWindow::onContactSupportClicked);
    bind(updateLink, &ClickableLabel::click, &MainWindow::onUpdateClicked);
}

}  // namespace cw
