/*
 * Runs version checks on a worker through jobs_ and takes their answers on the GUI thread. Both
 * entry points pass the appVersion_ that checkAtStartUp stored. checkForUpdates lets only one link
 * check run at a time. Once takeVersion starts the installer sequence, programEnding_ makes both
 * callbacks drop any later answer.
 */
#include "gui/UpdateChecker.h"

#include <QWidget>

#include "gui/Guarded.h"
#include "gui/windows/UpdateSequence.h"
#include "update/core/VersionCheck.h"

namespace cw {

UpdateChecker::UpdateChecker(UpdateCheckServices services, QWidget& window)
    : QObject(&window), services_(std::move(services)), window_(window) {
    setObjectName(QStringLiteral("updateChecker"));
}

void UpdateChecker::checkAtStartUp() {
    appVersion_ = services_.appVersion();
    check([this](const std::optional<std::string>& version) {
        if (version && !programEnding_) takeVersion(*version);
    });
}

void UpdateChecker::checkForUpdates() {
    if (linkCheckRunning_) return;
    linkCheckRunning_ = true;
    check([this](const std::optional<std::string>& version) {
        linkCheckRunning_ = false;
        if (programEnding_) return;
        if (version) {
            takeVersion(*version);
        } else {
            services_.boxes.show("No updates available.", "Message", MessageButtons::Ok);
        }
    });
}

void UpdateChecker::check(std::function<void(const std::optional<std::string>&)> answered) {
    jobs_.runThenCallback(
        [&http = services_.http, siteBaseUrl = services_.config.siteBaseUrl,
         appVersion = appVersion_](const JobStop& stop) {
            return offeredVersion(http, siteBaseUrl, appVersion, kVersionCheckTimeoutMs,
                                  [&stop] { return stop.requested(); });
        },
        [this, answered = std::move(answered)](JobResult<std::optional<std::string>>& answer) {
            // Both answer.get() and the handler run inside guarded, together with the message
            // boxes.
            guarded(services_.boxes, [&] { answered(answer.get()); });
        });
}

void UpdateChecker::takeVersion(const std::string& version) {
    const Settings& config = services_.config;
    if (config.updateStyle == UpdateStyle::Notice) {
        // The package manager installs it; the program goes on as before.
        services_.boxes.show(updateNoticeText(version), "Update", MessageButtons::Ok, MessageIcon::Information);
        // Opened once the notice has been answered.
        services_.desktop.openUrl(downloadPageUrl(config.siteBaseUrl));
        return;
    }
    // The sequence always ends the program, so no later answer is taken.
    programEnding_ = true;
    // The window goes in last, as the one the update dialog is placed over.
    runUpdate(UpdateServices{config,
                             services_.boxes,
                             services_.makeDialogHttpClient,
                             services_.desktop,
                             {},
                             services_.installerPath,
                             &window_});
}

}  // namespace cw
