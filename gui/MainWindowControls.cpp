// The frameless window's own controls: dragging by the header, minimise, close and the links.
#include "gui/MainWindow.h"
#include "gui/UpdateChecker.h"

namespace cw {

// The header's mouse-down, move and up feed the same headerDrag_ object in press, move, release
// order, so a drag is only tracked between a press and its release.
void MainWindow::connectWindowControls() {
    onSignal(headerImage_, &PictureButton::mouseDown, [this] { headerDrag_.press(); });
    onSignal(headerImage_, &PictureButton::mouseMove, [this] { headerDrag_.move(); });
    onSignal(headerImage_, &PictureButton::mouseUp, [this] { headerDrag_.release(); });
    onSignal(minimizeButton_, &PictureButton::click, [this] { showMinimized(); });
    // The close button goes through requestEnd() rather than closing the window itself.
    onSignal(closeButton_, &PictureButton::click, [this] { requestEnd(); });
    onSignal(helpLink_, &ClickableLabel::click, [this] { onHelpClicked(); });
    onSignal(contactSupportLink_, &ClickableLabel::click, [this] { onContactSupportClicked(); });
    // The update link calls the update checker directly, without a handler of the window's own.
    onSignal(updateLink_, &ClickableLabel::click, [this] { updateChecker_->checkForUpdates(); });
}

// The page address is siteBaseUrl with "/help/" appended; a base that already ends in a slash
// would give a double slash.
void MainWindow::onHelpClicked() { services_.desktop.openUrl(services_.config.siteBaseUrl + "/help/"); }

void MainWindow::onContactSupportClicked() { services_.desktop.openUrl(services_.config.siteBaseUrl + "/support/"); }

}  // namespace cw
