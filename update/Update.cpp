/*
 * Runs the modal, frameless update dialog. Once its widgets are built, it creates and starts a
 * LoadingManager. IdHTTP1WorkBegin and IdHTTP1Work move the progress bar, and WaitForDownload
 * joins the loader and returns its result. Dragging the white background moves the window. Escape
 * and close requests are refused until CloseFromWorker marks the close as wanted.
 */
#include "update/Update.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include "app/Look.h"
#include "update/LoadingManager.h"

namespace cw {
namespace {

constexpr QSize kClientSize(344, 96);

// Progress counts are 64-bit; the bar holds the low 32 bits of each, as the download reports them.
int Low32(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

}  // namespace

// IdHTTP1 takes the client out of download, and download_ keeps the URL, installer path, GUI
// thread and message boxes that FormCreate hands on.
TForm2::TForm2(UpdateDownload download, std::function<QPoint()> cursorPos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      IdHTTP1(std::move(download.Client)),
      download_(std::move(download)),
      cursorPos_(std::move(cursorPos)) {
    BuildLayout();
    // This runs after BuildLayout, so the progress bar exists before the loader is started.
    FormCreate();
}

// Resetting in the body destroys the loader before any member, while this dialog and IdHTTP1,
// which it was given by reference, still exist.
TForm2::~TForm2() { loader_.reset(); }

void TForm2::BuildLayout() {
    setObjectName("TForm2");
    setWindowTitle("Update");
    setFont(Tahoma(11));
    QWidget* clientArea = AccentFramedClientArea(this, kClientSize);

    Background = new QFrame(clientArea);
    Background->setObjectName("Background");
    Background->setGeometry(0, 0, 345, 97);
    Background->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Fill(Background, Qt::white);
    Background->installEventFilter(this);

    Header = new QLabel("Update", Background);
    Header->setObjectName("Header");
    Header->setGeometry(14, 0, 67, 30);
    Header->setFont(PixelFont("Segoe UI", 21));

    Separator1 = new QFrame(Background);
    Separator1->setObjectName("Separator1");
    Separator1->setGeometry(14, 36, 315, 1);
    Separator1->setFrameStyle(QFrame::NoFrame);
    Fill(Separator1, kAccentColour);

    ProgressBar = new QProgressBar(Background);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(14, 57, 315, 15);
    ProgressBar->setMinimum(0);
    UseAccentBar(ProgressBar);
}

void TForm2::FormCreate() {
    loader_ = std::make_unique<LoadingManager>(*this, *IdHTTP1, download_.Url, download_.InstallerPath,
                                               download_.GuiThread, download_.Messages);
    loader_->Start();
}

void TForm2::IdHTTP1WorkBegin(std::int64_t expectedTotal) {
    // Each download restarts the bar from zero. For example, a total of 5,000,000,000 bytes goes
    // through Low32 and becomes a maximum of 705,032,704.
    ProgressBar->setValue(0);
    // An unknown total (negative) leaves the range empty, which shows the bar as busy.
    ProgressBar->setMaximum(expectedTotal < 0 ? 0 : Low32(expectedTotal));
}

void TForm2::IdHTTP1Work(std::int64_t bytesSoFar) { ProgressBar->setValue(Low32(bytesSoFar)); }

void TForm2::BackgroundMouseDown() {
    dragLast_ = cursorPos_();
    dragActive_ = true;
}

void TForm2::BackgroundMouseMove() {
    if (!dragActive_) return;
    MoveByCursorOffset();
}

void TForm2::BackgroundMouseUp() {
    MoveByCursorOffset();
    dragActive_ = false;
}

// Vertical first, then horizontal, each from a fresh read of the cursor.
void TForm2::MoveByCursorOffset() {
    // Example: with the last point at (100, 200) and the cursor now at (110, 195), dy is -5 and dx
    // is 10, so the window moves up 5 and then right 10.
    const int dy = cursorPos_().y() - dragLast_.y();
    const int dx = cursorPos_().x() - dragLast_.x();
    move(x(), y() + dy);
    move(x() + dx, y());
    // Storing the new point makes each move relative to the previous one, so no offset is applied
    // twice.
    dragLast_ = cursorPos_();
}

// The flag lets reject and closeEvent pass the close through, and done(Accepted) ends the modal
// loop.
void TForm2::CloseFromWorker() {
    closeRequested_ = true;
    done(QDialog::Accepted);
}

// This blocks until the loader's work has ended.
bool TForm2::WaitForDownload() {
    loader_->Join();
    return loader_->Succeeded();
}

// Escape and the window manager's close: the dialog offers no way out, only the worker closes it.
void TForm2::reject() {
    if (closeRequested_) QDialog::reject();
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (closeRequested_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

// Press, move and release on the background drive the drag and are consumed here; every other
// event goes on to QDialog.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Background) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                BackgroundMouseDown();
                return true;
            case QEvent::MouseMove:
                BackgroundMouseMove();
                return true;
            case QEvent::MouseButtonRelease:
                BackgroundMouseUp();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace cw
