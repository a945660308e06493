#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/BackgroundJobs.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgressHandOver.h"
#include "platform/ProcessList.h"
#include "removal/BackupCatalog.h"
#include "removal/KeepList.h"

class QTableView;
class QWidget;

namespace cw {

class CookieGrid;
struct CookieSession;
class RestoreDialog;
struct RestoredRow;

// What the keep list and the backups are handled with.
struct KeepAndRestoreServices {
    MessageBoxes& boxes;
    ProcessList& processes;
    // The user's list of sites whose cookies stay, and the folder of the removals' backups.
    std::string keepListPath;
    std::string backupFolder;
    // Both open every backup file, so they run on workers, which ask them to stop when the window
    // closes.
    std::function<std::vector<BackupEntry>(const std::string& folder, const StopAsked& stopAsked)> listBackups;
    std::function<void(const std::string& folder, const StopAsked& stopAsked)> deleteOldBackups;
    // True once the program is ending: a late answer is not shown then.
    std::function<bool()> programEnding;
};

// The keep list from the grid's menu and the restore dialog, and restoring a removal's backup. The
// backups are pruned, read and restored on workers, so that a slow folder never holds the window
// back; nothing of it changes the list or the table while a phase has them.
class KeepAndRestore : public QObject {
    Q_OBJECT

public:
    // cookieView: the grid whose rows the menu offers to keep; window: the restore dialog's owner.
    KeepAndRestore(KeepAndRestoreServices services, CookieSession& session, CookieGrid& grid, QTableView* cookieView,
                   QWidget& window);

    // At start-up: the keep list, whose sites the grid marks, and the backups pruned to the last 30
    // days behind the window. A list that cannot be read is told and marks nothing; its file stays
    // as it is, and the removal reads it again.
    void loadUserFiles();
    // Reads the backups on a worker; the dialog opens once they are read. A click while they are
    // read, or while the dialog is open, is not taken.
    void openRestoreDialog();
    // Restores a backup: the running-browser guard first, then the cookies on a worker, then the box
    // that tells what came back. Not while a phase or another restore has the table.
    void startRestore(const std::string& backupPath);

    // Stops the work still running and waits for it; its end is dropped. Any thread.
    void stop() { jobs_.stop(); }

signals:
    // A restore has started (its guard first) or ended: the phase buttons take no click meanwhile.
    void restoreRunning(bool running);
    // How far the restore is: rows and files handled, of how many.
    void restoreProgress(std::size_t done, std::size_t total);

private:
    // Offers to keep, or stop keeping, the site of the grid's row at a point of its viewport.
    void onGridMenuRequested(QPoint viewportPos);
    // Edits the keep list and writes it through at once, then shows the rows anew; only between
    // phases.
    void changeKeepList(const std::function<void(KeepList&)>& edit);
    void showRestoreDialog(const std::vector<BackupEntry>& backups);
    void restoreOnWorker(const std::string& backupPath);
    // The rows that came back join the loaded table as not analysed, and the grid shows them.
    void onRestoreEnded(const std::vector<RestoredRow>& rows);

    KeepAndRestoreServices services_;
    CookieSession& session_;
    CookieGrid& grid_;
    QTableView* cookieView_;
    QWidget& window_;
    // While open; it goes by itself when closed, and with the window's children.
    QPointer<RestoreDialog> restoreDialog_;
    bool backupListingRunning_ = false;
    ProgressHandOver<std::pair<std::size_t, std::size_t>> progress_{
        *this,
        [this](const std::pair<std::size_t, std::size_t>& step) { emit restoreProgress(step.first, step.second); }};
    BackgroundJobs jobs_{*this};  // last: it stops the work before the members it uses go
};

}  // namespace cw
