#pragma once

#include <QDialog>
#include <QPoint>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/BackgroundJobs.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgressHandOver.h"
#include "gui/WindowDrag.h"
#include "platform/HttpClient.h"
#include "update/windows/InstallerDownload.h"

class QFrame;
class QLabel;
class QProgressBar;

namespace cw {

// What the update dialog's download needs: its own HTTP client, the installer's address, the file
// to write, and the message boxes that tell why a download failed.
struct UpdateDownload {
    std::unique_ptr<HttpClient> client;
    std::string url;
    std::string installerPath;
    MessageBoxes& messages;
};

// The update dialog: a small frameless window with a progress bar. Creating it starts the
// download on a worker; only the download's end closes it, after the box that tells why it failed
// (none for a cancel). Escape or the window manager's close cancel the download, which then ends
// at once. It is dragged by its white background.
class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    // cursorPos reads the pointer's screen position (a seam, so tests can move a fake cursor).
    UpdateDialog(UpdateDownload download, std::function<QPoint()> cursorPos, QWidget* parent = nullptr);
    ~UpdateDialog() override;

    // Progress of the download, on the GUI thread: the bar starts at 0 with the expected total as
    // its maximum, then follows the bytes so far (both cut to their low 32 bits).
    void downloadBegins(std::int64_t expectedTotal);
    void downloadProgress(std::int64_t bytesSoFar);

    // Once the dialog has closed itself: true when the whole installer was written.
    bool downloadComplete() const { return complete_; }
    // True when the user gave the download up.
    bool cancelled() const { return cancelRequested_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void start();
    // On the GUI thread once the download has ended: tells why it failed, then closes the dialog.
    void onDownloadEnded(const InstallerDownloadResult& result);

    QFrame* background_ = nullptr;
    QLabel* header_ = nullptr;
    QFrame* accentLine_ = nullptr;
    QProgressBar* progressBar_ = nullptr;

    std::unique_ptr<HttpClient> client_;
    UpdateDownload download_;
    WindowDrag drag_;  // by the background
    std::atomic<bool> cancelRequested_{false};
    bool closeRequested_ = false;
    bool complete_ = false;
    ProgressHandOver<std::int64_t> progress_{*this, [this](const std::int64_t& bytes) { downloadProgress(bytes); }};
    BackgroundJobs jobs_{*this};  // last: it stops and waits for the download before the members above go
};

}  // namespace cw
