#include "update/RunUpdate.h"

#include <QCoreApplication>
#include <filesystem>

#include "platform/Paths.h"
#include "update/DialogPlacement.h"
#include "update/Update.h"
#include "update/core/InstallerSignature.h"

namespace cw {
namespace {

// Runs the dialog until its worker closes it; true when the whole installer was written.
bool DownloadWithDialog(const UpdateServices& services) {
    UpdateDownload download{services.MakeDialogClient(), services.Settings.SiteBaseUrl + "/downloads/Crumbwarden.exe",
                            services.InstallerPath, services.GuiThread, services.Messages};
    TForm2 UpdateForm(std::move(download), [&desktop = services.Desktop] { return desktop.CursorPos(); });
    UpdateForm.move(UpdateDialogPosition(UpdateForm.size(), services.MainWindow));
    // A download that ended before the dialog was shown has already asked for it to close.
    if (!UpdateForm.CloseRequested()) UpdateForm.exec();
    return UpdateForm.WaitForDownload();
}

}  // namespace

void RunUpdate(const UpdateServices& services) {
    const std::string& installerPath = services.InstallerPath;
    const bool downloaded = DownloadWithDialog(services);

    // A failed download never starts anything, even when an older file of that name verifies.
    if (downloaded &&
        VerifyInstallerSignature(installerPath, services.Settings.ExtraCaFile, services.Settings.UpdatePublisher)) {
        services.Desktop.OpenFile(installerPath);
    } else {
        std::error_code ignored;
        std::filesystem::remove(installerPath, ignored);
        services.Messages.Show(kUpdateRefusedText, kUpdateRefusedTitle, MessageButtons::Ok, MessageIcon::Error);
    }

    if (services.RequestQuit) {
        services.RequestQuit();
    } else {
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
    }
}

std::string DefaultInstallerPath() {
    return JoinPath(QCoreApplication::applicationDirPath().toStdString(), "update.exe");
}

}  // namespace cw
