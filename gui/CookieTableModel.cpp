#include "gui/CookieTableModel.h"

#include <array>

namespace cw {
namespace {

struct Column {
    const char* title;
    ShownField field;
};
constexpr std::array<Column, 4> kColumns = {{{"Domain", ShownField::Domain},
                                             {"Path", ShownField::Path},
                                             {"Name", ShownField::Name},
                                             {"Information", ShownField::Information}}};

}  // namespace

CookieTableModel::CookieTableModel(const CookieTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

void CookieTableModel::showBrowser(Browser browser) {
    beginResetModel();
    browser_ = browser;
    endResetModel();
}

void CookieTableModel::setOrder(ViewOrder order) {
    beginResetModel();
    order_ = order;
    endResetModel();
}

void CookieTableModel::detach() {
    beginResetModel();
    attached_ = false;
    endResetModel();
}

void CookieTableModel::attach() {
    beginResetModel();
    attached_ = true;
    endResetModel();
}

int CookieTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !attached_ ? 0 : static_cast<int>(shownView().size());
}

int CookieTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kColumns.size());
}

QVariant CookieTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !attached_ || index.column() >= static_cast<int>(kColumns.size())) return {};
    const auto& shown = shownView();
    if (static_cast<std::size_t>(index.row()) >= shown.size()) return {};
    // Each cell asks the table's compact form for its one field.
    const RecordId id = shown[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return QString::fromStdString(table_.shownText(id, kColumns[static_cast<std::size_t>(index.column())].field));
    if (role == severityRole) return static_cast<int>(table_.severityOf(id));
    // Several browsers and profiles share a tab: the row says whose cookie it is, and why it got its verdict.
    if (role == Qt::ToolTipRole) {
        std::string tip;
        if (const StoreLocation* store = table_.storeOf(id)) tip = store->browser + " \u2014 " + store->profile;
        if (const auto reason = table_.reasonOf(id); !reason.empty()) tip += (tip.empty() ? "" : "\n") + std::string(reason);
        if (!tip.empty()) return QString::fromStdString(tip);
    }
    return {};
}

QVariant CookieTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(kColumns.size()))
        return QString::fromLatin1(kColumns[static_cast<std::size_t>(section)].title);
    return {};
}

Qt::ItemFlags CookieTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace cw
