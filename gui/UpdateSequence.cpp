#include "gui/UpdateSequence.h"

#include <QCoreApplication>
#include <filesystem>

#include "gui/DialogPlacement.h"
#include "gui/UpdateDialog.h"
#include "platform/Paths.h"
#include "update/core/InstallerSignature.h"

namespace cw {
namespace {

// Runs the dialog until its worker closes it; true when the whole installer was written.
bool downloadWithDialog(const UpdateServices& services) {
    UpdateDownload download{services.makeDialogClient(), services.settings.siteBaseUrl + "/downloads/Crumbwarden.exe",
                            services.installerPath, services.guiThread, services.messages};
    UpdateDialog dialog(std::move(download), [&desktop = services.desktop] { return desktop.cursorPos(); });
    dialog.move(updateDialogPosition(dialog.size(), services.mainWindow));
    // A download that ended before the dialog was shown has already asked for it to close.
    if (!dialog.closeRequested()) dialog.exec();
    return dialog.waitForDownload();
}

}  // namespace

void runUpdate(const UpdateServices& services) {
    const std::string& installerPath = services.installerPath;
    const bool downloaded = downloadWithDialog(services);

    // A failed download never starts anything, even when an older file of that name verifies.
    if (downloaded &&
        verifyInstallerSignature(installerPath, services.settings.extraCaFile, services.settings.updatePublisher)) {
        services.desktop.openFile(installerPath);
    } else {
        std::error_code ignored;
        std::filesystem::remove(installerPath, ignored);
        services.messages.show(kUpdateRefusedText, kUpdateRefusedTitle, MessageButtons::Ok, MessageIcon::Error);
    }

    if (services.requestQuit) {
        services.requestQuit();
    } else {
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
    }
}

std::string defaultInstallerPath() {
    return joinPath(QCoreApplication::applicationDirPath().toStdString(), "update.exe");
}

}  // namespace cw
