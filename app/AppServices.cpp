/*
 * Builds the program's long-lived services once and hands references to them to the main window.
 */
#include "app/AppServices.h"

#include "app/Fonts.h"
#include "inventory/LinuxBrowserDiscovery.h"
#include "platform/CurlHttpClient.h"
#include "platform/SystemProcessList.h"
#include "update/RunUpdate.h"
#include "update/core/AppVersion.h"

namespace cw {

AppServices::AppServices()
    : config_(BuildTimeSettings()),
      discovery_(LinuxBrowserDiscovery::FromEnvironment()),
      processes_(MakeSystemProcessList()) {
    // Fonts load in the constructor, so before ForMainWindow can be called and any window is
    // built.
    LoadProgramFonts();
    // libcurl is set up here, on the main thread, before any worker starts.
    http_ = MakeCurlHttpClient({HttpClientRole::MainWindow, config_.ExtraCaFile, {}, config_.ConnectTimeoutMs});
}

MainFormServices AppServices::ForMainWindow() {
    // The copy lets the update dialog's factory build its client later without referring to this
    // object's config_.
    const Settings config = config_;
    return MainFormServices{
        config_,
        mainThread_,
        boxes_,
        *discovery_,
        *processes_,
        *http_,
        desktop_,
        ReadOsVersion,
        GetAppVersion,
        [config] {
            // Each call makes a new client with the update dialog's role, sharing only the CA file
            // and timeout with the main one.
            return MakeCurlHttpClient({HttpClientRole::UpdateDialog, config.ExtraCaFile, {}, config.ConnectTimeoutMs});
        },
        DefaultInstallerPath(),
    };
}

}  // namespace cw
