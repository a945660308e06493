// The three phases: load, analyse, remove; their completion and progress steps.
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "analysis/AnalysisWorker.h"
#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"
#include "gui/ProgressPosition.h"
#include "inventory/DatabaseReaders.h"
#include "inventory/IeCookieReader.h"
#include "inventory/RunningBrowserGuard.h"
#include "platform/Paths.h"
#include "removal/RemovalWorker.h"

namespace cw {
namespace {

// The guard's box has no owner, so the window stays clickable while it is open: a second
// click on a phase button meanwhile must not run the phase a second time.
class PhaseHandlerScope {
public:
    explicit PhaseHandlerScope(bool& running) : running_(running), entered_(!running) { running_ = true; }
    ~PhaseHandlerScope() {
        if (entered_) running_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& running_;
    bool entered_;
};

void placeAt(QWidget* shown, const QWidget* from) {
    shown->show();
    shown->move(shown->x(), from->y());
    shown->move(from->x(), shown->y());
}

}  // namespace

bool MainWindow::checkRunningBrowsers() {
    return cw::checkRunningBrowsers(services_.processes, services_.boxes, state_.osVersion.major);
}

void MainWindow::bindGrid() {
    dataSource_ = new CookieTableModel(*state_.cookieTable, this);
    cookieView->setModel(dataSource_);
    const int widths[] = {136, 103, 165, 182};
    for (int column = 0; column < 4; ++column) cookieView->setColumnWidth(column, widths[column]);
}

void MainWindow::unbindGrid() {
    cookieView->setModel(nullptr);
    delete dataSource_;
    dataSource_ = nullptr;
}

void MainWindow::onLoadClicked() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.entered() || checkRunningBrowsers()) return;
    disableBrowserTabs();
    CookieTable& table = *state_.cookieTable;
    DomainList& domains = *state_.domainList;
    if (state_.firefoxFound) loadFirefoxCookies(joinPath(state_.firefoxProfileDir, "cookies.sqlite"), table, domains);
    if (state_.chromeFound) loadChromeCookies(joinPath(state_.chromeProfileDir, "Cookies"), table, domains);
    loadIeCookies(state_.ieCookieDir, table, domains);
    enableBrowserTabs();
    bindBrowserView();
    loadButton->hide();
    placeAt(analyseButton, loadButton);
    loadHint->hide();
    showGridOrEmptyNotice();
}

void MainWindow::bindBrowserView() {
    CookieTable& table = *state_.cookieTable;
    table.showBrowser(browserOfCode(state_.currentBrowser));
    bindGrid();
}

void MainWindow::detachForWorker(QLabel* notice, QPushButton* phaseButton) {
    unbindGrid();
    cookieView->hide();
    notice->show();
    noCookiesNotice->hide();
    phaseButton->setEnabled(false);
    progressBar->show();  // its position is not reset
    disableBrowserTabs();
}

void MainWindow::onAnalyseClicked() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.entered() || analysisWorker_ || checkRunningBrowsers()) return;
    state_.trackingCount = 0;
    detachForWorker(analysingNotice, analyseButton);
    analysisWorker_ = std::make_unique<AnalysisWorker>(
        AnalysisContext{*state_.domainList, *state_.cookieTable, state_.progressIndex, state_.trackingCount,
                        services_.http, services_.main, services_.boxes, services_.config,
                        [this] { showAnalysisProgress(); }, [this] { analysisFinished(); }});
    analysisWorker_->start();
}

void MainWindow::onRemoveClicked() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.entered() || removalWorker_ || checkRunningBrowsers()) return;
    state_.progressIndex = 0;
    detachForWorker(removingNotice, removeButton);
    removalWorker_ = std::make_unique<RemovalWorker>(
        RemovalContext{*state_.cookieTable, state_.progressIndex, state_.chromeFound, state_.firefoxFound,
                       state_.chromeProfileDir, state_.firefoxProfileDir, services_.main, services_.boxes,
                       [this] { showRemovalProgress(); }, [this] { removalFinished(); }});
    removalWorker_->start();
}

void MainWindow::analysisFinished() {
    state_.cookieTable->sortBySeverity();
    bindBrowserView();
    showGridOrEmptyNotice();
    analyseButton->hide();
    progressBar->hide();
    analysingNotice->hide();
    if (state_.trackingCount != 0) {
        placeAt(removeButton, analyseButton);
    } else {
        placeAt(exitButton, analyseButton);
        services_.boxes.show("No tracking cookies found!", "Error", MessageButtons::Ok);
    }
    enableBrowserTabs();
}

void MainWindow::removalFinished() {
    bindBrowserView();
    showGridOrEmptyNotice();
    removeButton->hide();
    placeAt(exitButton, removeButton);
    progressBar->hide();
    removingNotice->hide();
    enableBrowserTabs();
}

void MainWindow::setProgressPosition(std::int32_t total) {
    if (total <= 0) return;
    progressBar->setValue(progressPosition(state_.progressIndex, total));
}

void MainWindow::showAnalysisProgress() { setProgressPosition(static_cast<std::int32_t>(state_.domainList->count())); }

void MainWindow::showRemovalProgress() { setProgressPosition(state_.trackingCount); }

// The tab image of a browser not found stays disabled; every label follows.
void MainWindow::setBrowserTabsEnabled(bool enabled) {
    ieTab->setEnabled(enabled);
    ieLabel->setEnabled(enabled);
    if (state_.chromeFound) chTab->setEnabled(enabled);
    chLabel->setEnabled(enabled);
    if (state_.firefoxFound) fxTab->setEnabled(enabled);
    fxLabel->setEnabled(enabled);
}

void MainWindow::disableBrowserTabs() { setBrowserTabsEnabled(false); }

void MainWindow::enableBrowserTabs() {
    setBrowserTabsEnabled(true);
    // Enabling an image shows its default picture: the selected tab gets its own back.
    if (state_.ieSelected) {
        ieTab->setState(PictureState::Clicked);
    } else if (state_.chSelected) {
        chTab->setState(PictureState::Clicked);
    } else if (state_.fxSelected) {
        fxTab->setState(PictureState::Clicked);
    }
}

void MainWindow::showGridOrEmptyNotice() {
    if (state_.cookieTable->shownCount() != 0) {
        cookieView->show();
        noCookiesNotice->hide();
    } else {
        cookieView->hide();
        noCookiesNotice->show();
    }
}

}  // namespace cw
