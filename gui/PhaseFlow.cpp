#include "gui/PhaseFlow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <exception>

#include "analysis/CookieAnalysis.h"
#include "gui/BrowserTabRow.h"
#include "gui/CookieGrid.h"
#include "gui/CookieSession.h"
#include "gui/Guarded.h"
#include "gui/ProgressPosition.h"
#include "gui/RunningBrowserBox.h"
#include "inventory/CookieLoad.h"
#include "removal/CookieRemoval.h"
#include "removal/KeepListFile.h"

namespace cw {
namespace {

// Marks the guard's box open for as long as the handler runs; not entered when it already is.
class PhaseHandlerScope {
public:
    explicit PhaseHandlerScope(bool& open) : open_(open), entered_(!open) { open_ = true; }
    ~PhaseHandlerScope() {
        if (entered_) open_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& open_;
    bool entered_;
};

void placeAt(QWidget* shown, const QWidget* from) {
    shown->show();
    shown->move(shown->x(), from->y());
    shown->move(from->x(), shown->y());
}

}  // namespace

PhaseFlow::PhaseFlow(PhaseControls controls, PhaseServices services, CookieSession& session, CookieGrid& grid,
                     BrowserTabRow& tabs, QWidget& window)
    : QObject(&window),
      controls_(controls),
      services_(std::move(services)),
      session_(session),
      grid_(grid),
      tabs_(tabs),
      window_(window) {
    setObjectName(QStringLiteral("phaseFlow"));
    MessageBoxes& boxes = services_.boxes;
    connectGuarded(controls_.loadButton, &QPushButton::clicked, this, boxes, [this] { load(); });
    connectGuarded(controls_.analyseButton, &QPushButton::clicked, this, boxes, [this] { analyse(); });
    connectGuarded(controls_.removeButton, &QPushButton::clicked, this, boxes, [this] { remove(); });
}

bool PhaseFlow::cancelledWhileBrowsersRun() {
    return cw::cancelledWhileBrowsersRun(services_.processes, services_.boxes);
}

PhaseCallbacks PhaseFlow::phaseCallbacks(const JobStop& stop) {
    return stop.phaseCallbacks([this](std::size_t done, std::size_t total) { progress_.post({done, total}); });
}

// A restore may have started while the guard's box was open: the phase then waits for another click.
void PhaseFlow::load() {
    PhaseHandlerScope scope(session_.handlerOpen);
    if (!scope.entered() || cancelledWhileBrowsersRun() || session_.workerRunning) return;
    controls_.loadHint->hide();
    showBusy(controls_.loadingNotice, controls_.loadButton);
    jobs_.runThenCallback(
        [this, ieCookieDir = session_.ieCookieDir](const JobStop& stop) {
            return readCookies(session_.table, ieCookieDir, phaseCallbacks(stop));
        },
        [this](JobResult<LoadResult>& end) { onLoadEnded(end); });
}

void PhaseFlow::onLoadEnded(JobResult<LoadResult>& end) {
    progress_.flush();
    showIdle(controls_.loadingNotice);
    guarded(services_.boxes, [&] {
        const LoadResult* loaded = nullptr;
        try {
            loaded = &end.get();
        } catch (const std::exception&) {
            // A cookie file that cannot be read ends the load: the window is as before the click.
            controls_.loadHint->show();
            controls_.loadButton->setEnabled(true);
            showNextPhaseButton(controls_.loadButton, controls_.loadButton);
            throw;
        }
        showLoaded(*loaded);
    });
}

void PhaseFlow::showLoaded(const LoadResult& loaded) {
    session_.markKept();
    if (session_.ieCookieDir.empty()) selectFirstTabWithCookies();
    grid_.attach();
    controls_.loadButton->hide();
    showNextPhaseButton(controls_.analyseButton, controls_.loadButton);
    grid_.showRowsOrNotice();
    // A store that could not be read is named, so that its empty tab is not taken for no cookies.
    for (const auto& message : loaded.errors)
        services_.boxes.show(message, "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
}

void PhaseFlow::analyse() {
    PhaseHandlerScope scope(session_.handlerOpen);
    if (!scope.entered() || cancelledWhileBrowsersRun() || session_.workerRunning) return;
    showBusy(controls_.analysingNotice, controls_.analyseButton);
    jobs_.runThenCallback(
        [this](const JobStop& stop) {
            return analyseCookies(session_.table, services_.http, services_.config, phaseCallbacks(stop));
        },
        [this](JobResult<AnalysisResult>& end) { onAnalysisEnded(end); });
}

// A failure is shown before the end, which shows the verdicts the batches answered before it.
void PhaseFlow::onAnalysisEnded(JobResult<AnalysisResult>& end) {
    progress_.flush();
    guarded(
        services_.boxes,
        [&] {
            const AnalysisResult& result = end.get();
            if (result.outcome == PhaseOutcome::Failed)
                services_.boxes.show(result.failure, "Error", MessageButtons::Ok, MessageIcon::Error);
            showAnalysed(result);
        },
        "Error");
}

// The tabs take clicks again only once the box that says nothing is tracking has been answered.
void PhaseFlow::showAnalysed(const AnalysisResult& result) {
    session_.workerRunning = false;
    grid_.setOrder(ViewOrder::BySeverity);
    grid_.attach();
    grid_.showRowsOrNotice();
    controls_.analyseButton->hide();
    controls_.progressBar->hide();
    controls_.analysingNotice->hide();
    if (result.trackingCount != 0) {
        showNextPhaseButton(controls_.removeButton, controls_.analyseButton);
    } else {
        showNextPhaseButton(controls_.exitButton, controls_.analyseButton);
        services_.boxes.show("No tracking cookies found!", "Error", MessageButtons::Ok);
    }
    tabs_.setEnabled(true);
}

void PhaseFlow::remove() {
    PhaseHandlerScope scope(session_.handlerOpen);
    if (!scope.entered() || cancelledWhileBrowsersRun() || session_.workerRunning || !readKeepListForRemoval()) return;
    showBusy(controls_.removingNotice, controls_.removeButton);
    jobs_.runThenCallback(
        [this](const JobStop& stop) {
            return removeTrackingCookies(session_.table, {session_.keepList, services_.backupFolder},
                                         phaseCallbacks(stop));
        },
        [this](JobResult<RemovalResult>& end) { onRemovalEnded(end); });
}

// The removal's end box comes first: a failure, or what was removed and left, with Undo where
// something was removed; then its end, and the undo when the user asked for it.
void PhaseFlow::onRemovalEnded(JobResult<RemovalResult>& end) {
    progress_.flush();
    guarded(
        services_.boxes,
        [&] {
            const RemovalResult& result = end.get();
            bool undo = false;
            if (result.outcome == PhaseOutcome::Failed) {
                services_.boxes.show(result.failure, "Error", MessageButtons::Ok, MessageIcon::Error);
            } else if (result.tally.removed > 0 && !result.backupPath.empty()) {
                undo = services_.boxes.show(result.summary(), "Crumbwarden", MessageButtons::OkUndo,
                                            MessageIcon::Information) == MessageResult::Undo;
            } else if (result.hasSummary()) {
                services_.boxes.show(result.summary(), "Crumbwarden", MessageButtons::Ok, MessageIcon::Information);
            }
            showRemoved();
            if (undo) emit undoRequested(result.backupPath);
        },
        "Error");
}

void PhaseFlow::showRemoved() {
    grid_.attach();
    grid_.showRowsOrNotice();
    controls_.removeButton->hide();
    showNextPhaseButton(controls_.exitButton, controls_.removeButton);
    showIdle(controls_.removingNotice);
}

// The removal honours the list as its file holds it when the removal starts. A file that cannot be
// read raises its sentence, and the removal does not start; lines that keep nothing are told first.
bool PhaseFlow::readKeepListForRemoval() {
    session_.keepList = loadKeepList(services_.keepListPath);
    session_.markKept();
    grid_.keptChanged();
    const std::string notice = skippedLinesNotice(services_.keepListPath, session_.keepList);
    return notice.empty() || services_.boxes.show(notice + " Remove the tracking cookies all the same?", "Crumbwarden",
                                                  MessageButtons::OkCancel) == MessageResult::Ok;
}

void PhaseFlow::setPhaseButtonsEnabled(bool enabled) {
    for (QPushButton* button : {controls_.loadButton, controls_.analyseButton, controls_.removeButton})
        button->setEnabled(enabled);
}

void PhaseFlow::showBusy(QLabel* notice, QPushButton* phaseButton) {
    session_.workerRunning = true;
    grid_.detach();
    notice->show();
    disablePhaseButton(phaseButton);
    controls_.progressBar->show();  // its position is not reset
    tabs_.setEnabled(false);
}

void PhaseFlow::showIdle(QLabel* notice) {
    session_.workerRunning = false;
    controls_.progressBar->hide();
    notice->hide();
    tabs_.setEnabled(true);
}

void PhaseFlow::selectFirstTabWithCookies() {
    const auto browser = tabs_.selectFirstWithCookies(
        [this](Browser browser) { return !session_.table.view(browser, grid_.order()).empty(); });
    if (browser) grid_.choose(*browser);
}

void PhaseFlow::disablePhaseButton(QPushButton* pressed) {
    phaseFocusHandedOn_ = pressed->hasFocus();
    pressed->setEnabled(false);
    phaseFocusTakenBy_ = window_.focusWidget();
}

// The focus comes only while it is where Qt put it: a control the user chose meanwhile keeps it.
void PhaseFlow::showNextPhaseButton(QPushButton* next, const QWidget* last) {
    placeAt(next, last);
    if (phaseFocusHandedOn_ && window_.focusWidget() == phaseFocusTakenBy_) next->setFocus(Qt::OtherFocusReason);
    phaseFocusHandedOn_ = false;
}

void PhaseFlow::setProgressPosition(std::size_t done, std::size_t total) {
    if (total == 0) return;
    controls_.progressBar->setValue(
        progressPosition(static_cast<std::int32_t>(done), static_cast<std::int32_t>(total)));
}

}  // namespace cw
