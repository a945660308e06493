// The three phases: load, analyse, remove; their completion and progress steps.
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "analysis/AnalysisWorker.h"
#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"
#include "gui/ProgressPosition.h"
#include "inventory/CookieLoad.h"
#include "inventory/RunningBrowserGuard.h"
#include "removal/RemovalWorker.h"

namespace cw {
namespace {

// The guard's box has no owner, so the window stays clickable while it is open: a second
// click on a phase button meanwhile must not run the phase a second time.
class PhaseHandlerScope {
public:
    // The flag is set either way, but only the scope that found it clear clears it again, so a
    // click handled while another handler's box is open returns at once and leaves the outer
    // handler's flag in place.
    explicit PhaseHandlerScope(bool& running) : running_(running), entered_(!running) { running_ = true; }
    ~PhaseHandlerScope() {
        if (entered_) running_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& running_;
    bool entered_;
};

// Two moves on separate axes leave the shown widget's top-left corner at that of from.
void placeAt(QWidget* shown, const QWidget* from) {
    shown->show();
    shown->move(shown->x(), from->y());
    shown->move(from->x(), shown->y());
}

}  // namespace

// Exit goes to requestEnd directly; the three phase buttons go through their handlers and their
// checks.
void MainWindow::connectPhaseButtons() {
    onSignal(loadButton_, &QPushButton::clicked, [this] { onLoadClicked(); });
    onSignal(analyseButton_, &QPushButton::clicked, [this] { onAnalyseClicked(); });
    onSignal(removeButton_, &QPushButton::clicked, [this] { onRemoveClicked(); });
    onSignal(exitButton_, &QPushButton::clicked, [this] { requestEnd(); });
}

// True from the guard means the phase must not start: every caller returns on it.
bool MainWindow::checkRunningBrowsers() { return cw::checkRunningBrowsers(services_.processes, services_.boxes); }

// A restore may have started while the guard's box was open: the phase then waits for another click.
void MainWindow::onLoadClicked() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.entered() || checkRunningBrowsers() || workerRunning_) return;
    disableBrowserTabs();
    // The read runs on the GUI thread with empty callbacks, so no progress is shown and the tabs
    // stay disabled until it returns.
    const LoadResult loaded = readCookies(state_.cookieTable, state_.ieCookieDir, {});
    markKeptRecords();
    enableBrowserTabs();
    // Only without an ieCookieDir does the selection move; otherwise the current browser stays.
    if (state_.ieCookieDir.empty()) selectFirstTabWithCookies();
    // Bound before showGridOrEmptyNotice, which decides from the bound view's row count.
    bindBrowserView();
    // Hiding the load button may move the focus; leavePhaseButton notes where it goes so that
    // showNextPhaseButton can hand it on.
    leavePhaseButton(loadButton_, [this] { loadButton_->hide(); });
    showNextPhaseButton(analyseButton_, loadButton_);
    loadHint_->hide();
    showGridOrEmptyNotice();
    // A store that could not be read is named, so that its empty tab is not taken for no cookies.
    for (const auto& message : loaded.errors)
        services_.boxes.show(message, "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
}

void MainWindow::bindBrowserView() {
    dataSource_->showBrowser(state_.currentBrowser);
    dataSource_->attach();
}

bool MainWindow::tableLoaded() const { return dataSource_->shownBrowser().has_value(); }

// workerRunning_ is set first and the data source detaches, so no view reads the table while the
// worker changes it; the phase button is disabled but stays visible.
void MainWindow::detachForWorker(QLabel* notice, QPushButton* phaseButton) {
    workerRunning_ = true;
    dataSource_->detach();
    cookieView_->hide();
    notice->show();
    noCookiesNotice_->hide();
    leavePhaseButton(phaseButton, [phaseButton] { phaseButton->setEnabled(false); });
    progressBar_->show();  // its position is not reset
    disableBrowserTabs();
}

void MainWindow::onAnalyseClicked() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    // An analysis worker that already exists also blocks a second run.
    if (!scope.entered() || analysisWorker_ || checkRunningBrowsers() || workerRunning_) return;
    detachForWorker(analysingNotice_, analyseButton_);
    analysisWorker_ = std::make_unique<AnalysisWorker>(
        AnalysisContext{state_.cookieTable, services_.http, services_.main, services_.boxes, services_.config,
                        [this](std::size_t done, std::size_t total) { setProgressPosition(done, total); },
                        [this](const AnalysisResult& result) { onAnalysisFinished(result); }});
    analysisWorker_->start();
}

void MainWindow::onRemoveClicked() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    // The keep list is read last, only once the other checks have passed; false from it means the
    // user declined, and nothing has been detached yet.
    if (!scope.entered() || removalWorker_ || checkRunningBrowsers() || workerRunning_ || !readKeepListForRemoval())
        return;
    detachForWorker(removingNotice_, removeButton_);
    removalWorker_ = std::make_unique<RemovalWorker>(
        RemovalContext{state_.cookieTable,
                       services_.main,
                       services_.boxes,
                       {state_.keepList, services_.backupFolder},
                       [this](std::size_t done, std::size_t total) { setProgressPosition(done, total); },
                       [this](const RemovalResult& result) { onRemovalFinished(result); },
                       [this] { guarded([this] { startRestore(state_.lastBackup); }); }});
    removalWorker_->start();
}

void MainWindow::onAnalysisFinished(const AnalysisResult& result) {
    workerRunning_ = false;
    // The order is set before binding so that the grid shows the severity order.
    dataSource_->setOrder(ViewOrder::BySeverity);
    bindBrowserView();
    showGridOrEmptyNotice();
    analyseButton_->hide();
    progressBar_->hide();
    analysingNotice_->hide();
    // With no tracking cookies the exit button takes the remove button's place, and the tabs are
    // enabled only after the box is answered.
    if (result.trackingCount != 0) {
        showNextPhaseButton(removeButton_, analyseButton_);
    } else {
        showNextPhaseButton(exitButton_, analyseButton_);
        services_.boxes.show("No tracking cookies found!", "Error", MessageButtons::Ok);
    }
    enableBrowserTabs();
}

void MainWindow::onRemovalFinished(const RemovalResult& result) {
    workerRunning_ = false;
    state_.lastBackup = result.backupPath;
    bindBrowserView();
    showGridOrEmptyNotice();
    removeButton_->hide();
    showNextPhaseButton(exitButton_, removeButton_);
    progressBar_->hide();
    removingNotice_->hide();
    enableBrowserTabs();
}

void MainWindow::leavePhaseButton(QPushButton* pressed, const std::function<void()>& leave) {
    // For example, pressing Analyse with the keyboard: it had the focus, and after it is disabled
    // Qt moves the focus to some other control, which is recorded here.
    phaseFocusHandedOn_ = pressed->hasFocus();
    leave();
    phaseFocusTakenBy_ = focusWidget();
}

// The focus comes only while it is where Qt put it: a control the user chose meanwhile keeps it.
void MainWindow::showNextPhaseButton(QPushButton* next, const QWidget* last) {
    placeAt(next, last);
    // The focus moves only if the user has not moved it since; the flag is cleared either way so
    // that it serves a single hand-over.
    if (phaseFocusHandedOn_ && focusWidget() == phaseFocusTakenBy_) next->setFocus(Qt::OtherFocusReason);
    phaseFocusHandedOn_ = false;
}

void MainWindow::setProgressPosition(std::size_t done, std::size_t total) {
    // A total of 0 leaves the bar where it was.
    if (total == 0) return;
    progressBar_->setValue(progressPosition(static_cast<std::int32_t>(done), static_cast<std::int32_t>(total)));
}

void MainWindow::showGridOrEmptyNotice() {
    if (dataSource_->rowCount() != 0) {
        cookieView_->show();
        noCookiesNotice_->hide();
    } else {
        cookieView_->hide();
        noCookiesNotice_->show();
    }
}

}  // namespace cw
