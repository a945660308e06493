#include "gui/CookieTableModel.h"

#include <array>

namespace cw {
namespace {

constexpr std::array<const char*, 4> kFields = {"Domain", "Path", "Name", "Information"};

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

int CookieTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.shownCount());
}

int CookieTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kFields.size());
}

QVariant CookieTableModel::data(const QModelIndex& index, int role) const {
    // A record is made from the table's compact form when asked for: only for the roles answered.
    if (!index.isValid() || (role != Qt::DisplayRole && role != severityRole && role != Qt::ToolTipRole)) return {};
    const CookieRecord record = table_.shownRecord(static_cast<std::size_t>(index.row()));
    if (role == Qt::DisplayRole) return QString::fromStdString(fieldOf(record, index.column()));
    if (role == severityRole) return static_cast<int>(record.severity);
    // Several browsers and profiles share a tab: the row says whose cookie it is, and why it got its verdict.
    if (role == Qt::ToolTipRole) {
        std::string tip;
        if (const StoreLocation* store = table_.storeOf(record)) tip = store->browser + " \u2014 " + store->profile;
        if (!record.reason.empty()) tip += (tip.empty() ? "" : "\n") + record.reason;
        if (!tip.empty()) return QString::fromStdString(tip);
    }
    return {};
}

QVariant CookieTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(kFields.size()))
        return QString::fromLatin1(kFields[static_cast<std::size_t>(section)]);
    return {};
}

Qt::ItemFlags CookieTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace cw
