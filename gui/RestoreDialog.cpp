/*
 * Builds the restore dialog from the backups and fills the kept-site list whenever showKeptSites
 * is called. Each backup row stores an index into backupPaths_, not the path text. Each button is
 * enabled only while its list has a selection. Restore copies the restore callback, accepts the
 * dialog, then calls it. Stop keeping hands the selected domains over and leaves the dialog open.
 */
#include "gui/RestoreDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw {
namespace {

// Item data role that holds a backup's index into backupPaths_.
constexpr int kPathRole = Qt::UserRole;

// Singular only for exactly one: 1 gives "1 cookie", 0 gives "0 cookies".
QString cookies(std::int64_t n) { return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? "cookie" : "cookies"); }

// A list that says so when it has nothing to choose.
void fill(QListWidget* list, const std::vector<QListWidgetItem*>& items, const QString& none) {
    // Clearing first lets showKeptSites refill the list again without keeping the old rows.
    list->clear();
    for (QListWidgetItem* item : items) list->addItem(item);
    if (items.empty()) {
        // The placeholder has no flags, so it cannot be selected, and the list's button stays
        // disabled.
        auto* empty = new QListWidgetItem(none, list);
        empty->setFlags(Qt::NoItemFlags);
    }
}

QListWidget* listNamed(const char* name, QAbstractItemView::SelectionMode mode, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(mode);
    return list;
}

QPushButton* buttonNamed(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so it never becomes the button that Enter presses just because it has
    // focus.
    button->setAutoDefault(false);
    button->setEnabled(false);  // until something is chosen
    return button;
}

}  // namespace

QString RestoreDialog::backupText(const BackupEntry& backup) {
    QStringList profiles;
    // Summed over all profiles; zero means nothing in this backup is left to restore, and the date
    // is marked as restored.
    std::int64_t toRestore = 0;
    for (const auto& profile : backup.profiles) {
        profiles << QStringLiteral("%1, %2: %3")
                        .arg(QString::fromStdString(profile.browser), QString::fromStdString(profile.profile),
                             cookies(profile.cookies));
        toRestore += profile.toRestore;
    }
    // The creation time is in seconds since the epoch and is shown in local time.
    QString text = QDateTime::fromSecsSinceEpoch(backup.createdSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (toRestore == 0) text += QStringLiteral(" (restored)");
    // Each profile goes on its own indented line below the date.
    for (const QString& profile : profiles) text += QStringLiteral("\n    ") + profile;
    return text;
}

RestoreDialog::RestoreDialog(const std::vector<BackupEntry>& backups, Actions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("restoreDialog"));
    setWindowTitle(QStringLiteral("Restore"));
    // The dialog is deleted once it is closed, which is why onRestoreClicked copies the callback
    // before accepting.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Removed cookies, by removal:"), this));
    backupList_ = listNamed("backupList", QAbstractItemView::SingleSelection, this);
    layout->addWidget(backupList_);
    restoreButton_ = buttonNamed("restoreBackupButton", QStringLiteral("Restore"), this);
    layout->addWidget(restoreButton_, 0, Qt::AlignRight);
    layout->addWidget(new QLabel(QStringLiteral("Sites whose cookies are always kept:"), this));
    keptSiteList_ = listNamed("keptSiteList", QAbstractItemView::ExtendedSelection, this);
    layout->addWidget(keptSiteList_);
    stopKeepingButton_ = buttonNamed("stopKeepingButton", QStringLiteral("Stop keeping"), this);
    layout->addWidget(stopKeepingButton_, 0, Qt::AlignRight);
    auto* closeButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(closeButtons);
    resize(520, 400);

    std::vector<QListWidgetItem*> items;
    for (const auto& backup : backups) {
        auto* item = new QListWidgetItem(backupText(backup));
        // A path's bytes need not be UTF-8: the item holds its place among the paths.
        item->setData(kPathRole, static_cast<int>(backupPaths_.size()));
        backupPaths_.push_back(backup.path);
        items.push_back(item);
    }
    // With no backups the placeholder row stands alone, so Restore can never be enabled.
    fill(backupList_, items, QStringLiteral("No backups: nothing was removed in the last 30 days."));

    connect(backupList_, &QListWidget::itemSelectionChanged, this,
            [this] { restoreButton_->setEnabled(!backupList_->selectedItems().isEmpty()); });
    connect(keptSiteList_, &QListWidget::itemSelectionChanged, this,
            [this] { stopKeepingButton_->setEnabled(!keptSiteList_->selectedItems().isEmpty()); });
    connect(restoreButton_, &QPushButton::clicked, this, [this] { onRestoreClicked(); });
    connect(stopKeepingButton_, &QPushButton::clicked, this, [this] { onStopKeepingClicked(); });
    connect(closeButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The newest backup, first, is the one a user most often wants back.
    if (!backups.empty()) backupList_->setCurrentRow(0);
}

void RestoreDialog::showKeptSites(const std::vector<std::string>& domains) {
    std::vector<QListWidgetItem*> items;
    for (const auto& domain : domains) items.push_back(new QListWidgetItem(QString::fromStdString(domain)));
    fill(keptSiteList_, items, QStringLiteral("No sites: right-click a cookie to keep its site's cookies."));
    // Reset because the refilled list starts with nothing selected.
    stopKeepingButton_->setEnabled(false);
}

void RestoreDialog::onRestoreClicked() {
    const auto chosen = backupList_->selectedItems();
    if (chosen.isEmpty()) return;
    // Single selection, so front is the only chosen item. at throws on an index outside the paths
    // instead of reading past the end.
    const std::string path = backupPaths_.at(static_cast<std::size_t>(chosen.front()->data(kPathRole).toInt()));
    const auto restore = actions_.restore;  // the dialog goes once closed
    // Only locals are used after accept, because the dialog is deleted once it is closed.
    accept();
    restore(path);
}

void RestoreDialog::onStopKeepingClicked() {
    std::vector<std::string> domains;
    // Texts of every selected row. The placeholder cannot be selected, so it never lands among the
    // domains.
    for (const QListWidgetItem* item : keptSiteList_->selectedItems()) domains.push_back(item->text().toStdString());
    if (!domains.empty()) actions_.stopKeeping(domains);
}

}  // namespace cw
