// The main window's creation, its start-up step and the end of the program.
#include "gui/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "analysis/AnalysisWorker.h"
#include "gui/AccessibleControls.h"
#include "gui/CookieTableModel.h"
#include "gui/UpdateChecker.h"
#include "inventory/CookieLoad.h"
#include "removal/KeepListFile.h"
#include "removal/RemovalWorker.h"
#include "removal/RestoreWorker.h"

namespace cw {

MainWindow::MainWindow(MainWindowServices services) : services_(std::move(services)) {
    updateChecker_ = new UpdateChecker({services_.config, services_.http, services_.boxes, services_.desktop,
                                        services_.appVersion, services_.makeDialogHttpClient, services_.installerPath},
                                       *this);
    installAccessibleControls();
    buildLayout();
    setUpKeyboardAndReaders();
    connectPhaseButtons();
    connectBrowserTabs();
    connectWindowControls();
    connectKeepAndRestore();
    guarded([this] { start(); });
}

// The grid's data source is a child widget's model and outlives the members; detached here, the grid
// cannot read the cookie table after the table is gone while the base class hides the window.
MainWindow::~MainWindow() {
    stopWorkers();
    dataSource_->detach();
}

void MainWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const MainThreadGone&) {
        // The window is closing; nothing is left to report to.
    } catch (const std::exception& error) {
        services_.boxes.show(error.what(), "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
    }
}

void MainWindow::start() {
    for (QWidget* control : std::initializer_list<QWidget*>{analyseButton_, removeButton_, exitButton_, progressBar_,
                                                            analysingNotice_, removingNotice_, noCookiesNotice_})
        control->hide();

    // A discovery failure is reported and no store counts as found; start-up goes on.
    const DiscoveryReport found = addDiscoveredStores(services_.discovery, state_.cookieTable);
    for (const auto& message : found.errors)
        services_.boxes.show(message, "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
    state_.ieCookieDir = found.ieCookieDir;
    placeBrowserTabs(!found.ieCookieDir.empty());

    cookieView_->hide();
    labelBrowserTabs();
    state_.currentBrowser = shownBrowserTabs().front()->browser();
    loadUserFiles();

    updateChecker_->checkAtStartUp();
}

// The keep list, whose sites the grid marks, and the removals' backups pruned to the last 30 days.
// A list that cannot be read is reported and marks nothing; its file stays as it is, and the
// removal reads it again.
void MainWindow::loadUserFiles() {
    startBackupPruning();
    try {
        state_.keepList = loadKeepList(services_.keepListPath);
    } catch (const std::exception& error) {
        services_.boxes.show(error.what(), "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
    }
}

void MainWindow::startBackupPruning() {
    backupPruning_.start([this, folder = services_.backupFolder, prune = services_.deleteOldBackups] {
        try {
            prune(folder, [this] { return backupPruning_.stopRequested(); });
        } catch (const std::exception& error) {
            QMetaObject::invokeMethod(
                this,
                [this, message = std::string(error.what())] {
                    if (!ending())
                        services_.boxes.show(message, "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
                },
                Qt::QueuedConnection);
        }
    });
}

// Ending the program and the system closing the window are one path: closeEvent.
void MainWindow::requestEnd() { close(); }

bool MainWindow::ending() const { return endRequested_ || updateChecker_->programEnding(); }

void MainWindow::stopWorkers() {
    // Wake any worker waiting for this thread first, so that joining it cannot deadlock.
    services_.main.shutdown();
    const auto stop = [](auto* worker) {
        if (!worker) return;  // never started
        worker->requestStop();
        worker->join();
    };
    updateChecker_->stop();
    for (WorkerThread* thread : {&backupPruning_, backupListing_.get()}) stop(thread);
    stop(analysisWorker_.get());
    stop(removalWorker_.get());
    stop(restoreWorker_.get());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!endRequested_) {
        endRequested_ = true;
        stopWorkers();
        QCoreApplication::quit();
    }
    event->accept();
}

}  // namespace cw
