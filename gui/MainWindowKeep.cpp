// The keep list from the grid and the restore dialog, and restoring a removal's backup.
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <stdexcept>

#include "gui/CookieTableModel.h"
#include "gui/KeepMenu.h"
#include "gui/MainWindow.h"
#include "gui/RestoreDialog.h"
#include "removal/BackupCatalog.h"
#include "removal/KeepListFile.h"
#include "removal/RestoreWorker.h"
#include "removal/RestoredRecords.h"

namespace cw {

void MainWindow::connectKeepAndRestore() {
    onSignal(restoreLink_, &ClickableLabel::click, [this] { onRestoreLinkClicked(); });
    cookieView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cookieView_, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { guarded([&] { onGridMenuRequested(pos); }); });
    // The keyboard's ways to the menu, for the current row.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, cookieView_, nullptr, nullptr, Qt::WidgetShortcut);
        onSignal(shortcut, &QShortcut::activated, [this] {
            const QModelIndex current = cookieView_->currentIndex();
            if (current.isValid()) onGridMenuRequested(cookieView_->visualRect(current).center());
        });
    }
}

void MainWindow::onGridMenuRequested(QPoint viewportPos) {
    if (busy() || !dataSource_->attached()) return;
    const QModelIndex index = cookieView_->indexAt(viewportPos);
    if (!index.isValid()) return;
    cookieView_->selectRow(index.row());
    const auto choice = keepChoiceFor(dataSource_->recordAt(index.row()), state_.keepList);
    if (!choice) return;
    popUpKeepMenu(cookieView_, *choice, cookieView_->viewport()->mapToGlobal(viewportPos), [this, choice = *choice] {
        guarded([&] {
            changeKeepList([&](KeepList& list) {
                if (choice.keep)
                    list.add(choice.domain);
                else
                    list.remove(choice.domain);
            });
        });
    });
}

// The list is changed as its file holds it now, so that what the command line wrote since stays.
void MainWindow::changeKeepList(const std::function<void(KeepList&)>& edit) {
    if (busy()) return;
    state_.keepList = editKeepListFile(services_.keepListPath, edit);  // a failure leaves the file as it was
    showKeptRecords();
    if (restoreDialog_) restoreDialog_->showKeptSites(state_.keepList.domains());
}

// The removal honours the list as its file holds it when the removal starts. A file that cannot be
// read raises its sentence, and the removal does not start; lines that keep nothing are told first.
bool MainWindow::readKeepListForRemoval() {
    state_.keepList = loadKeepList(services_.keepListPath);
    showKeptRecords();
    const std::string notice = skippedLinesNotice(services_.keepListPath, state_.keepList);
    return notice.empty() || services_.boxes.show(notice + " Remove the tracking cookies all the same?", "Crumbwarden",
                                                  MessageButtons::OkCancel) == MessageResult::Ok;
}

void MainWindow::showKeptRecords() {
    markKeptRecords();
    dataSource_->keptChanged();
}

void MainWindow::markKeptRecords() {
    state_.cookieTable.markKept([this](std::string_view host) { return state_.keepList.covers(host); });
}

void MainWindow::onRestoreLinkClicked() {
    if (busy() || restoreDialog_ || backupListingRunning_) return;
    backupListingRunning_ = true;
    // The last listing's thread has handed its list over, so replacing it waits for nothing.
    backupListing_ = std::make_unique<WorkerThread>();
    backupListing_->start(
        [this, listing = backupListing_.get(), folder = services_.backupFolder, list = services_.listBackups] {
            std::vector<BackupEntry> backups;
            std::string failure;
            try {
                backups = list(folder, [listing] { return listing->stopRequested(); });
            } catch (const std::exception& error) {
                failure = error.what();
            }
            if (listing->stopRequested()) return;
            QMetaObject::invokeMethod(
                this,
                [this, backups = std::move(backups), failure = std::move(failure)] {
                    backupListingRunning_ = false;
                    if (ending()) return;
                    guarded([&] {
                        if (!failure.empty()) throw std::runtime_error(failure);
                        openRestoreDialog(backups);
                    });
                },
                Qt::QueuedConnection);
        });
}

// A phase may have started while the backups were read: the dialog then waits for another click.
void MainWindow::openRestoreDialog(const std::vector<BackupEntry>& backups) {
    if (busy() || restoreDialog_) return;
    restoreDialog_ = new RestoreDialog(backups,
                                       {[this](const std::string& path) { guarded([&] { startRestore(path); }); },
                                        [this](const std::vector<std::string>& domains) {
                                            guarded([&] {
                                                changeKeepList([&](KeepList& list) {
                                                    for (const auto& domain : domains) list.remove(domain);
                                                });
                                            });
                                        }},
                                       this);
    // Where no window manager hands the keyboard back from a closed dialog, the window takes it.
    connect(restoreDialog_, &QDialog::finished, this, [this] { activateWindow(); });
    restoreDialog_->showKeptSites(state_.keepList.domains());
    restoreDialog_->open();
}

void MainWindow::startRestore(const std::string& backupPath) {
    if (busy() || backupPath.empty()) return;
    workerRunning_ = true;
    for (QPushButton* button : {loadButton_, analyseButton_, removeButton_}) button->setEnabled(false);
    restoreWorker_ = std::make_unique<RestoreWorker>(
        RestoreContext{services_.main, services_.boxes, services_.processes, backupPath,
                       [this](const std::vector<RestoredRow>& rows) { onRestoreFinished(rows); }});
    restoreWorker_->start();
}

void MainWindow::onRestoreFinished(const std::vector<RestoredRow>& rows) {
    workerRunning_ = false;
    for (QPushButton* button : {loadButton_, analyseButton_, removeButton_}) button->setEnabled(true);
    // Before the load the grid lists nothing: the load reads the cookies that came back.
    if (!tableLoaded()) return;
    dataSource_->detach();
    appendRestoredRows(state_.cookieTable, rows);
    markKeptRecords();
    bindBrowserView();
    showGridOrEmptyNotice();
}

}  // namespace cw
