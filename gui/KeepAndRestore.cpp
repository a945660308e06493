#include "gui/KeepAndRestore.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTableView>
#include <QWidget>
#include <exception>
#include <variant>

#include "gui/CookieGrid.h"
#include "gui/CookieSession.h"
#include "gui/CookieTableModel.h"
#include "gui/Guarded.h"
#include "gui/KeepMenu.h"
#include "gui/RestoreDialog.h"
#include "gui/RunningBrowserBox.h"
#include "removal/KeepListFile.h"
#include "removal/Restore.h"
#include "removal/RestoredRecords.h"

namespace cw {

KeepAndRestore::KeepAndRestore(KeepAndRestoreServices services, CookieSession& session, CookieGrid& grid,
                               QTableView* cookieView, QWidget& window)
    : QObject(&window),
      services_(std::move(services)),
      session_(session),
      grid_(grid),
      cookieView_(cookieView),
      window_(window) {
    setObjectName(QStringLiteral("keepAndRestore"));
    cookieView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cookieView_, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { guarded(services_.boxes, [&] { onGridMenuRequested(pos); }); });
    // The keyboard's ways to the menu, for the current row.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, cookieView_, nullptr, nullptr, Qt::WidgetShortcut);
        connectGuarded(shortcut, &QShortcut::activated, this, services_.boxes, [this] {
            const QModelIndex current = cookieView_->currentIndex();
            if (current.isValid()) onGridMenuRequested(cookieView_->visualRect(current).center());
        });
    }
}

void KeepAndRestore::loadUserFiles() {
    auto pruning = [folder = services_.backupFolder, prune = services_.deleteOldBackups](const JobStop& stop) {
        prune(folder, [&stop] { return stop.requested(); });
    };
    jobs_.runThenCallback(std::move(pruning), [this](JobResult<std::monostate>& end) {
        // The pruning's failure, if any, is told.
        if (!services_.programEnding()) guarded(services_.boxes, [&] { end.get(); });
    });
    guarded(services_.boxes, [this] { session_.keepList = loadKeepList(services_.keepListPath); });
}

void KeepAndRestore::onGridMenuRequested(QPoint viewportPos) {
    if (session_.busy() || !grid_.attached()) return;
    const QModelIndex index = cookieView_->indexAt(viewportPos);
    if (!index.isValid()) return;
    cookieView_->selectRow(index.row());
    const auto choice = keepChoiceFor(grid_.model().recordAt(index.row()), session_.keepList);
    if (!choice) return;
    popUpKeepMenu(cookieView_, *choice, cookieView_->viewport()->mapToGlobal(viewportPos), [this, choice = *choice] {
        guarded(services_.boxes, [&] {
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
void KeepAndRestore::changeKeepList(const std::function<void(KeepList&)>& edit) {
    if (session_.busy()) return;
    session_.keepList = editKeepListFile(services_.keepListPath, edit);  // a failure leaves the file as it was
    session_.markKept();
    grid_.keptChanged();
    if (restoreDialog_) restoreDialog_->showKeptSites(session_.keepList.domains());
}

void KeepAndRestore::openRestoreDialog() {
    if (session_.busy() || restoreDialog_ || backupListingRunning_) return;
    backupListingRunning_ = true;
    auto listing = [folder = services_.backupFolder, list = services_.listBackups](const JobStop& stop) {
        return list(folder, [&stop] { return stop.requested(); });
    };
    jobs_.runThenCallback(std::move(listing), [this](JobResult<std::vector<BackupEntry>>& backups) {
        backupListingRunning_ = false;
        if (services_.programEnding()) return;
        guarded(services_.boxes, [&] { showRestoreDialog(backups.get()); });
    });
}

// A phase may have started while the backups were read: the dialog then waits for another click.
void KeepAndRestore::showRestoreDialog(const std::vector<BackupEntry>& backups) {
    if (session_.busy() || restoreDialog_) return;
    restoreDialog_ =
        new RestoreDialog(backups,
                          {[this](const std::string& path) { guarded(services_.boxes, [&] { startRestore(path); }); },
                           [this](const std::vector<std::string>& domains) {
                               guarded(services_.boxes, [&] {
                                   changeKeepList([&](KeepList& list) {
                                       for (const auto& domain : domains) list.remove(domain);
                                   });
                               });
                           }},
                          &window_);
    // Where no window manager hands the keyboard back from a closed dialog, the window takes it.
    connect(restoreDialog_, &QDialog::finished, &window_, [this] { window_.activateWindow(); });
    restoreDialog_->showKeptSites(session_.keepList.domains());
    restoreDialog_->open();
}

// The guard asks on the GUI thread before the worker starts; a cancel there touches nothing and
// tells nothing more. The phase buttons take no click from the guard's box on.
void KeepAndRestore::startRestore(const std::string& backupPath) {
    if (session_.busy() || backupPath.empty()) return;
    session_.workerRunning = true;
    emit restoreRunning(true);
    bool browsersClosed = false;
    guarded(
        services_.boxes, [&] { browsersClosed = !cancelledWhileBrowsersRun(services_.processes, services_.boxes); },
        "Error");
    if (browsersClosed) {
        restoreOnWorker(backupPath);
    } else {
        onRestoreEnded({});
    }
}

// Once the window closes the restore stops after the cookie in hand; what came back so far stays,
// and the rest can be restored later.
void KeepAndRestore::restoreOnWorker(const std::string& backupPath) {
    jobs_.runThenCallback(
        [this, backupPath](const JobStop& stop) {
            // The guard has asked already, on the GUI thread.
            return restoreBackup(
                backupPath, [] { return true; }, stop.phaseCallbacks([this](std::size_t done, std::size_t total) {
                    progress_.post({done, total});
                }));
        },
        [this](JobResult<RestoreReport>& end) {
            // The bar shows the last step before the end box, and no step comes after the end.
            progress_.flush();
            std::vector<RestoredRow> rows;
            guarded(
                services_.boxes,
                [&] {
                    RestoreReport& report = end.get();
                    rows = std::move(report.rows);
                    services_.boxes.show(restoreSummary(report), "Crumbwarden", MessageButtons::Ok,
                                         MessageIcon::Information);
                },
                "Error");
            guarded(
                services_.boxes, [&] { onRestoreEnded(rows); }, "Error");
        });
}

void KeepAndRestore::onRestoreEnded(const std::vector<RestoredRow>& rows) {
    session_.workerRunning = false;
    emit restoreRunning(false);
    // Before the load the grid lists nothing: the load reads the cookies that came back.
    if (!grid_.loaded()) return;
    grid_.detach();
    appendRestoredRows(session_.table, rows);
    session_.markKept();
    grid_.attach();
    grid_.showRowsOrNotice();
}

}  // namespace cw
