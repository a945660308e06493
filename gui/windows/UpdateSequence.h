#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/DesktopServices.h"
#include "gui/MessageBoxes.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"

class QWidget;

namespace cw {

// The box shown when a downloaded installer is refused.
inline constexpr const char* kUpdateRefusedText = "The downloaded update failed verification and was not installed.";
inline constexpr const char* kUpdateRefusedTitle = "Error";

// What the update sequence works with. An empty requestQuit posts a quit request to the
// application's event loop.
struct UpdateServices {
    cw::Settings settings;  // siteBaseUrl, extraCaFile, updatePublisher
    MessageBoxes& messages;
    std::function<std::unique_ptr<HttpClient>()> makeDialogClient;  // the dialog's own client
    DesktopServices& desktop;                                       // the cursor and the opener
    std::function<void()> requestQuit;
    std::string installerPath;      // "update.exe" in the private download folder: defaultInstallerPath()
    QWidget* mainWindow = nullptr;  // may be hidden or absent at start-up
};

// The update sequence, on the GUI thread: downloads the installer with the modal update dialog,
// starts it only when the whole file arrived and its signature is our publisher's, else deletes it
// and says so (unless the user cancelled the download); then requests the end of the program. The
// caller does nothing more afterwards.
void runUpdate(const UpdateServices& services);

// "update.exe" in the user's private download folder, where nobody else can replace it between the
// download, the signature check and the start.
std::string defaultInstallerPath();

}  // namespace cw
