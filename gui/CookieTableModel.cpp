/*
 * Presents the cookie table's shown records to a Qt table view as four columns. Rows are not
 * stored: each data call builds the record at its row from the table, so refresh only resets the
 * model and keptChanged repaints every cell. The roles answered are display text, a severity
 * number, a kept flag and a tooltip.
 */
#include "gui/CookieTableModel.h"

#include <array>
#include <string>
#include <vector>

namespace cw {
namespace {

constexpr std::array<const char*, 4> kFields = {"Domain", "Path", "Name", "Information"};
// Index of Information in kFields; fieldOf's default case returns the same field.
constexpr int kInformationColumn = 3;

// Columns 0 to 2 give domain, path and name; any other column, 3 included, gives information.
const std::string& fieldOf(const CookieRecord& r, int column) {
    switch (column) {
        case 0:
            return r.domain;
        case 1:
            return r.path;
        case 2:
            return r.name;
        default:
            return r.information;
    }
}

}  // namespace

CookieTableModel::CookieTableModel(CookieTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

void CookieTableModel::refresh() {
    beginResetModel();
    endResetModel();
}

void CookieTableModel::keptChanged() {
    // Nothing is sent at zero rows, where index(rowCount() - 1, ...) would be invalid.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

CookieRecord CookieTableModel::recordAt(int row) const { return table_.shownRecord(static_cast<std::size_t>(row)); }

int CookieTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a child index, and this flat table gives children no rows.
    return parent.isValid() ? 0 : static_cast<int>(table_.shownCount());
}

int CookieTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kFields.size());
}

QVariant CookieTableModel::data(const QModelIndex& index, int role) const {
    // A record is made from the table's compact form when asked for: only for the roles answered.
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != severityRole && role != keptRole && role != Qt::ToolTipRole))
        return {};
    const CookieRecord record = recordAt(index.row());
    if (role == Qt::DisplayRole) {
        // A kept row says so where the verdict stands; the tooltip keeps the verdict.
        if (record.kept && index.column() == kInformationColumn) return QStringLiteral("Kept");
        return QString::fromStdString(fieldOf(record, index.column()));
    }
    if (role == severityRole) return static_cast<int>(record.severity);
    if (role == keptRole) return record.kept;
    // Several browsers and profiles share a tab: the row says whose cookie it is, and why it got its verdict.
    std::vector<std::string> lines;
    // For a kept cookie with a verdict and a reason the tooltip reads: the store line, the kept
    // sentence, "Verdict: ...", then the reason, joined by newlines.
    if (const StoreLocation* store = table_.storeOf(record))
        lines.push_back(store->browser + " \u2014 " + store->profile);
    if (record.kept) {
        lines.emplace_back("Kept at your request: its site is on your keep list, so it is never removed.");
        if (!record.information.empty()) lines.push_back("Verdict: " + record.information);
    }
    if (!record.reason.empty()) lines.push_back(record.reason);
    // No store, not kept and no reason: no tooltip at all.
    if (lines.empty()) return {};
    std::string tip = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) tip += "\n" + lines[i];
    return QString::fromStdString(tip);
}

QVariant CookieTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers within the four columns get a name; rows get none.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(kFields.size()))
        return QString::fromLatin1(kFields[static_cast<std::size_t>(section)]);
    return {};
}

Qt::ItemFlags CookieTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace cw
