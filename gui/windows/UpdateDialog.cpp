#include "gui/windows/UpdateDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include "gui/Look.h"
#include "update/windows/InstallerDownload.h"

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

UpdateDialog::~UpdateDialog() { loader_.reset(); }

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
    loader_ = std::make_unique<InstallerDownload>(*this, *client_, download_.url, download_.installerPath,
                                                  download_.guiThread, download_.messages);
    loader_->start();
}

void UpdateDialog::downloadBegins(std::int64_t expectedTotal) {
    progressBar_->setValue(0);
    // An unknown total (negative) leaves the range empty, which shows the bar as busy.
    progressBar_->setMaximum(expectedTotal < 0 ? 0 : low32(expectedTotal));
}

void UpdateDialog::downloadProgress(std::int64_t bytesSoFar) { progressBar_->setValue(low32(bytesSoFar)); }

void UpdateDialog::downloadFinished() {
    closeRequested_ = true;
    done(QDialog::Accepted);
}

bool UpdateDialog::waitForDownload() {
    loader_->join();
    return loader_->succeeded();
}

bool UpdateDialog::cancelled() const { return loader_->cancelled(); }

// Escape and the window manager's close cancel the download; the worker, which then ends at once,
// closes the dialog, so that it never closes while the worker still writes the file.
void UpdateDialog::reject() {
    if (closeRequested_) {
        QDialog::reject();
    } else {
        loader_->cancel();
    }
}

void UpdateDialog::closeEvent(QCloseEvent* event) {
    if (closeRequested_) {
        QDialog::closeEvent(event);
    } else {
        loader_->cancel();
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
