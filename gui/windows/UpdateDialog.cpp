#include "gui/windows/UpdateDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include "gui/Look.h"

namespace cw {
namespace {

constexpr QSize kClientSize(344, 96);

// Progress counts are 64-bit; the bar holds the low 32 bits of each, as the download reports them.
int low32(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

}  // namespace

UpdateDialog::UpdateDialog(UpdateDownload download, std::function<QPoint()> cursorPos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      client_(std::move(download.client)),
      download_(std::move(download)),
      drag_(*this, std::move(cursorPos)) {
    buildLayout();
    start();
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::buildLayout() {
    setObjectName("UpdateDialog");
    setWindowTitle("Update");
    setFont(tahoma(11));
    QWidget* clientArea = accentFramedClientArea(this, kClientSize);

    background_ = new QFrame(clientArea);
    background_->setObjectName("background");
    background_->setGeometry(0, 0, 345, 97);
    background_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fill(background_, Qt::white);
    background_->installEventFilter(this);

    header_ = new QLabel("Update", background_);
    header_->setObjectName("header");
    header_->setGeometry(14, 0, 67, 30);
    header_->setFont(pixelFont("Segoe UI", 21));

    accentLine_ = new QFrame(background_);
    accentLine_->setObjectName("accentLine");
    accentLine_->setGeometry(14, 36, 315, 1);
    accentLine_->setFrameStyle(QFrame::NoFrame);
    fill(accentLine_, kAccentColour);

    progressBar_ = new QProgressBar(background_);
    progressBar_->setObjectName("progressBar");
    progressBar_->setGeometry(14, 57, 315, 15);
    progressBar_->setMinimum(0);
    useAccentBar(progressBar_);
}

void UpdateDialog::start() {
    // Progress is handed to the GUI thread without holding the download up; the start comes first.
    HttpProgress progress;
    progress.workBegin = [this](std::int64_t total) {
        QMetaObject::invokeMethod(
            this, [this, total] { downloadBegins(total); }, Qt::QueuedConnection);
    };
    progress.work = [this](std::int64_t bytesSoFar) { progress_.post(bytesSoFar); };
    jobs_.runThenCallback(
        [this, progress](const JobStop& stop) {
            return downloadInstaller(*client_, download_.url, download_.installerPath, progress,
                                     [this, &stop] { return cancelRequested_ || stop.requested(); });
        },
        [this](JobResult<InstallerDownloadResult>& end) { onDownloadEnded(end.get()); });
}

void UpdateDialog::downloadBegins(std::int64_t expectedTotal) {
    progressBar_->setValue(0);
    // An unknown total (negative) leaves the range empty, which shows the bar as busy.
    progressBar_->setMaximum(expectedTotal < 0 ? 0 : low32(expectedTotal));
}

void UpdateDialog::downloadProgress(std::int64_t bytesSoFar) { progressBar_->setValue(low32(bytesSoFar)); }

void UpdateDialog::onDownloadEnded(const InstallerDownloadResult& result) {
    progress_.flush();
    complete_ = result.outcome == PhaseOutcome::Done;
    if (result.outcome == PhaseOutcome::Failed)
        download_.messages.show(result.failure, "Crumbwarden", MessageButtons::Ok, MessageIcon::None);
    closeRequested_ = true;
    done(QDialog::Accepted);
}

// Escape and the window manager's close cancel the download; its end, which then comes at once,
// closes the dialog, so that it never closes while the download still writes the file.
void UpdateDialog::reject() {
    if (closeRequested_) {
        QDialog::reject();
    } else {
        cancelRequested_ = true;
    }
}

void UpdateDialog::closeEvent(QCloseEvent* event) {
    if (closeRequested_) {
        QDialog::closeEvent(event);
    } else {
        cancelRequested_ = true;
        event->ignore();
    }
}

bool UpdateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == background_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                drag_.press();
                return true;
            case QEvent::MouseMove:
                drag_.move();
                return true;
            case QEvent::MouseButtonRelease:
                drag_.release();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace cw
