// The version check behind start-up and the "Update" link, and the update sequence.
#include "gui/MainWindow.h"
#include "gui/UpdateSequence.h"
#include "update/core/VersionCheck.h"

namespace cw {

bool MainWindow::isUpdateAvailable() {
    return cw::isUpdateAvailable(services_.http, services_.config.siteBaseUrl, state_.appVersion);
}

void MainWindow::onUpdateClicked() {
    if (isUpdateAvailable()) {
        runUpdate();
    } else {
        services_.boxes.show("No updates available.", "Message", MessageButtons::Ok);
    }
}

void MainWindow::runUpdate() {
    // The sequence always ends the program, so the window takes no further click.
    endRequested_ = true;
    cw::runUpdate(UpdateServices{
        services_.config,
        services_.boxes,
        services_.main,
        services_.makeDialogHttpClient,
        services_.desktop,
        {},
        services_.installerPath,
        this,
    });
}

}  // namespace cw
