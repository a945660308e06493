#include "update/RunUpdate.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "platform/Paths.h"
#include "update/DialogPlacement.h"
#include "update/Update.h"
#include "update/core/InstallerSignature.h"

namespace cw {
namespace {

// Runs the dialog until its worker closes it; true when the whole installer was written.
bool DownloadWithDialog(const UpdateServices& services, const std::string& installerPath) {
    UpdateDownload download{services.MakeDialogClient(), services.Settings.SiteBaseUrl + "/downloads/Crumbwarden.exe",
                            installerPath, services.GuiThread, services.Messages};
    std::function<QPoint()> cursorPos = services.CursorPos;
    if (!cursorPos) cursorPos = [] { return QCursor::pos(); };

    TForm2 UpdateForm(std::move(download), std::move(cursorPos));
    UpdateForm.move(UpdateDialogPosition(UpdateForm.size(), services.MainWindow));
    // A download that ended before the dialog was shown has already asked for it to close.
    if (!UpdateForm.CloseRequested()) UpdateForm.exec();
    return UpdateForm.WaitForDownload();
}

}  // namespace

void RunUpdate(const UpdateServices& services) {
    const std::string installerPath = services.InstallerPath.empty() ? DefaultInstallerPath() : services.InstallerPath;
    const bool downloaded = DownloadWithDialog(services, installerPath);

    // A failed download never starts anything, even when an older file of that name verifies.
    if (downloaded &&
        VerifyInstallerSignature(installerPath, services.Settings.ExtraCaFile, services.Settings.UpdatePublisher)) {
        if (services.OpenFile) {
            services.OpenFile(installerPath);
        } else {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(installerPath)));
        }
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
