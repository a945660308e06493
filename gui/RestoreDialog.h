#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "removal/BackupCatalog.h"

class QListWidget;
class QPushButton;

namespace cw {

// The small dialog of the "Restore" link: the backups of the removals, newest first (date, and
// cookies per browser and profile), of which the chosen one is restored; and the sites the user
// keeps, of which the chosen ones are kept no more. It only shows and asks: the window does both.
class RestoreDialog : public QDialog {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const std::string& backupPath)> restore;  // the dialog closes first
        std::function<void(const std::vector<std::string>& domains)> stopKeeping;
    };

    RestoreDialog(const std::vector<BackupEntry>& backups, Actions actions, QWidget* parent = nullptr);

    // Shows the kept sites anew: when the dialog opens and after a change.
    void showKeptSites(const std::vector<std::string>& domains);

    // One backup's lines: its date ("2025-03-01 14:05"), then a line for each browser profile
    // ("Firefox, default: 3 cookies").
    static QString backupText(const BackupEntry& backup);

private:
    void onRestoreClicked();
    void onStopKeepingClicked();

    Actions actions_;
    std::vector<std::string> backupPaths_;  // in the order of the backup list
    QListWidget* backupList_ = nullptr;
    QListWidget* keptSiteList_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* stopKeepingButton_ = nullptr;
};

}  // namespace cw
