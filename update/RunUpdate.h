#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/Settings.h"

class QWidget;

namespace cw {

// The box shown when a downloaded installer is refused.
inline constexpr const char* kUpdateRefusedText = "The downloaded update failed verification and was not installed.";
inline constexpr const char* kUpdateRefusedTitle = "Error";

// What the update sequence works with. Empty functions and an empty path take the program's own:
// the installer "update.exe" beside the executable, the desktop's opener, the real cursor, and a
// quit request posted to the application's event loop.
struct UpdateServices {
    cw::Settings Settings;  // SiteBaseUrl, ExtraCaFile, UpdatePublisher
    MessageBoxes& Messages;
    MainThread& GuiThread;
    std::function<std::unique_ptr<HttpClient>()> MakeDialogClient;  // the dialog's own client
    std::function<void(const std::string&)> OpenFile;
    std::function<QPoint()> CursorPos;
    std::function<void()> RequestQuit;
    std::string InstallerPath;
    QWidget* MainWindow = nullptr;  // may be hidden or absent at start-up
};

// The update sequence, on the GUI thread: downloads the installer with the modal update dialog,
// starts it only when the whole file arrived and its signature is our publisher's, else deletes it
// and says so; then requests the end of the program. The caller does nothing more afterwards.
void RunUpdate(const UpdateServices& services);

// "update.exe" in the running executable's folder.
std::string DefaultInstallerPath();

}  // namespace cw
