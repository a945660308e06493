// The version check behind start-up and the "Update" link, and taking a newer version.
#include "gui/MainWindow.h"
#include "gui/windows/UpdateSequence.h"
#include "update/core/VersionCheck.h"

namespace cw {

void MainWindow::startVersionCheck() {
    checkVersionOn(versionCheck_, [this](const std::optional<std::string>& version) {
        if (version && !endRequested_) guarded([&] { runUpdate(*version); });
    });
}

void MainWindow::onUpdateClicked() {
    if (linkCheckRunning_) return;
    linkCheckRunning_ = true;
    // The last check's thread has handed its answer over, so replacing it waits for nothing.
    linkCheck_ = std::make_unique<WorkerThread>();
    checkVersionOn(*linkCheck_, [this](const std::optional<std::string>& version) {
        linkCheckRunning_ = false;
        if (endRequested_) return;
        guarded([&] {
            if (version) {
                runUpdate(*version);
            } else {
                services_.boxes.show("No updates available.", "Message", MessageButtons::Ok);
            }
        });
    });
}

void MainWindow::checkVersionOn(WorkerThread& thread,
                                std::function<void(const std::optional<std::string>&)> answered) {
    thread.start([this, &thread, answered = std::move(answered), siteBaseUrl = services_.config.siteBaseUrl,
                  appVersion = state_.appVersion] {
        const auto version = offeredVersion(services_.http, siteBaseUrl, appVersion, kVersionCheckTimeoutMs,
                                            [&thread] { return thread.stopRequested(); });
        if (thread.stopRequested()) return;
        // Queued to the window, the answer is dropped with it when the window goes first.
        QMetaObject::invokeMethod(this, [answered, version] { answered(version); }, Qt::QueuedConnection);
    });
}

void MainWindow::runUpdate(const std::string& version) {
    if (services_.config.updateStyle == UpdateStyle::Notice) {
        // The package manager installs it; the program goes on as before.
        services_.boxes.show(updateNoticeText(version), "Update", MessageButtons::Ok, MessageIcon::Information);
        services_.desktop.openUrl(downloadPageUrl(services_.config.siteBaseUrl));
        return;
    }
    // The sequence always ends the program, so the window takes no further click.
    endRequested_ = true;
    cw::runUpdate(UpdateServices{
        services_.config,
        services_.boxes,
        services_.makeDialogHttpClient,
        services_.desktop,
        {},
        services_.installerPath,
        this,
    });
}

}  // namespace cw
