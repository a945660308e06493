#include "gui/windows/UpdateSequence.h"

#include <QCoreApplication>
#include <filesystem>

#include "gui/windows/DialogPlacement.h"
#include "gui/windows/UpdateDialog.h"
#include "platform/DownloadFolder.h"
#include "platform/Paths.h"
#include "update/windows/InstallerSignature.h"

namespace cw {
namespace {

enum class DownloadEnd { Complete, Failed, Cancelled };

// Runs the dialog until the download's end closes it; that end reaches the dialog through the event
// loop its exec() runs, so it cannot come before.
DownloadEnd downloadWithDialog(const UpdateServices& services) {
    UpdateDownload download{services.makeDialogClient(), services.settings.siteBaseUrl + "/downloads/Crumbwarden.exe",
                            services.installerPath, services.messages};
    UpdateDialog dialog(std::move(download), [&desktop = services.desktop] { return desktop.cursorPos(); });
    dialog.move(updateDialogPosition(dialog.size(), services.mainWindow));
    dialog.exec();
    if (dialog.downloadComplete()) return DownloadEnd::Complete;
    return dialog.cancelled() ? DownloadEnd::Cancelled : DownloadEnd::Failed;
}

}  // namespace

void runUpdate(const UpdateServices& services) {
    const std::string& installerPath = services.installerPath;
    const DownloadEnd end = downloadWithDialog(services);

    // A failed or cancelled download never starts anything, even when an older file of that name
    // verifies. The user who cancelled is told nothing: they know why nothing was installed.
    if (end == DownloadEnd::Complete &&
        verifyInstallerSignature(installerPath, services.settings.extraCaFile, services.settings.updatePublisher)) {
        services.desktop.openFile(installerPath);
    } else {
        std::error_code ignored;
        std::filesystem::remove(installerPath, ignored);
        if (end != DownloadEnd::Cancelled) {
            services.messages.show(kUpdateRefusedText, kUpdateRefusedTitle, MessageButtons::Ok, MessageIcon::Error);
        }
    }

    if (services.requestQuit) {
        services.requestQuit();
    } else {
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
    }
}

std::string defaultInstallerPath() { return joinPath(defaultDownloadFolder(), "update.exe"); }

}  // namespace cw
