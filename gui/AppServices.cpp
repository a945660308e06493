/*
 * Builds the program's real services once and lends them to the main window: forMainWindow hands
 * out references to members, so this object must outlive the window.
 */
#include "gui/AppServices.h"

#include "gui/Fonts.h"
#include "gui/windows/UpdateSequence.h"
#include "inventory/linux/LinuxStoreDiscovery.h"
#include "platform/CurlHttpClient.h"
#include "platform/SystemProcessList.h"
#include "removal/BackupFile.h"
#include "removal/KeepListFile.h"
#include "update/core/AppVersion.h"

namespace cw {

AppServices::AppServices()
    : config_(buildTimeSettings()),
      discovery_(LinuxStoreDiscovery::fromEnvironment()),
      processes_(makeSystemProcessList()) {
    loadProgramFonts();
    // libcurl is set up here, on the main thread, before any worker starts.
    http_ = makeCurlHttpClient(HttpClientRole::MainWindow, config_);
}

// The update dialog's client factory captures a copy of the settings, so each call builds a fresh
// client of its own.
MainWindowServices AppServices::forMainWindow() {
    return MainWindowServices{
        config_,
        boxes_,
        *discovery_,
        *processes_,
        *http_,
        desktop_,
        appVersion,
        [config = config_] { return makeCurlHttpClient(HttpClientRole::UpdateDialog, config); },
        defaultInstallerPath(),
        defaultKeepListPath(),
        defaultBackupFolder(),
    };
}

void AppServices::startListRefresh() {
    // Skipped when an analysis service URL is set, and on any call after the first.
    if (!config_.analysisServiceUrl.empty() || listRefresh_) return;
    listRefresh_ = std::make_unique<ListRefresh>(config_, makeCurlHttpClient(HttpClientRole::UpdateDialog, config_));
    listRefresh_->start();
}

}  // namespace cw
