#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/BackgroundJobs.h"
#include "gui/DesktopServices.h"
#include "gui/MessageBoxes.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"

class QWidget;

namespace cw {

// What the update check works with: the window's services.
struct UpdateCheckServices {
    Settings config;   // the site, the build's update style, the installer's signature check
    HttpClient& http;  // the main window's client, shared with the analysis
    MessageBoxes& boxes;
    DesktopServices& desktop;
    std::function<std::string()> appVersion;
    std::function<std::unique_ptr<HttpClient>()> makeDialogHttpClient;  // the update dialog's own client
    std::string installerPath;
};

// The version check behind start-up and the "Update" link, and taking a newer version. Each check
// asks the product site on a worker, so that a slow site never holds the window back; its answer is
// taken on the GUI thread.
class UpdateChecker : public QObject {
    Q_OBJECT

public:
    // window: where the update dialog is placed over.
    UpdateChecker(UpdateCheckServices services, QWidget& window);

    // The start-up check: an offered version is taken; nothing is told otherwise.
    void checkAtStartUp();
    // The link's check: an offered version is taken, else the user is told there is none. A click
    // while the last one runs is not taken.
    void checkForUpdates();

    // True once a version is being taken the installer's way, which ends the program: no answer is
    // taken afterwards.
    bool programEnding() const { return programEnding_; }

    // Stops the checks still running and waits for them; their answers are dropped. Any thread.
    void stop() { jobs_.stop(); }

private:
    // Asks the site for a newer version on a worker; answered gets the version offered, nothing where
    // none is or the site fails.
    void check(std::function<void(const std::optional<std::string>&)> answered);
    // Takes the offered version this build's way (Settings::updateStyle): the installer, which ends
    // the program, or the notice with the download page, after which the program goes on.
    void takeVersion(const std::string& version);

    UpdateCheckServices services_;
    QWidget& window_;
    std::string appVersion_;
    bool linkCheckRunning_ = false;
    bool programEnding_ = false;
    BackgroundJobs jobs_{*this};  // last: it stops the checks before the members they read go
};

}  // namespace cw
