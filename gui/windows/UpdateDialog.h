#pragma once

#include <QDialog>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/WindowDrag.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "update/windows/DownloadObserver.h"

class QFrame;
class QLabel;
class QProgressBar;

namespace cw {

class InstallerDownload;

// What the update dialog's download needs: its own HTTP client, the installer's address, the file
// to write, and the hand-over to the GUI thread and the message boxes for its worker.
struct UpdateDownload {
    std::unique_ptr<HttpClient> client;
    std::string url;
    std::string installerPath;
    MainThread& guiThread;
    MessageBoxes& messages;
};

// The update dialog: a small frameless window with a progress bar. Creating it starts the
// download worker; only that worker closes it. Escape or the window manager's close cancel the
// download, which then closes the dialog at once. It is dragged by its white background.
class UpdateDialog : public QDialog, public DownloadObserver {
    Q_OBJECT

public:
    // cursorPos reads the pointer's screen position (a seam, so tests can move a fake cursor).
    UpdateDialog(UpdateDownload download, std::function<QPoint()> cursorPos, QWidget* parent = nullptr);
    ~UpdateDialog() override;

    // Progress of the download, on the GUI thread: the bar starts at 0 with the expected total as
    // its maximum, then follows the bytes so far (both cut to their low 32 bits).
    void downloadBegins(std::int64_t expectedTotal) override;
    void downloadProgress(std::int64_t bytesSoFar) override;

    // The worker's close request, on the GUI thread. Holds even when the dialog is not shown yet.
    void downloadFinished() override;
    bool closeRequested() const { return closeRequested_; }

    // Waits for the worker to end; true when the whole installer was written.
    bool waitForDownload();
    // True when the user gave the download up.
    bool cancelled() const;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void start();

    QFrame* background_ = nullptr;
    QLabel* header_ = nullptr;
    QFrame* accentLine_ = nullptr;
    QProgressBar* progressBar_ = nullptr;

    std::unique_ptr<HttpClient> client_;
    UpdateDownload download_;
    WindowDrag drag_;  // by the background
    std::unique_ptr<InstallerDownload> loader_;
    bool closeRequested_ = false;
};

}  // namespace cw
