#include "gui/CookieTableModel.h"

#include <array>
#include <string>
#include <vector>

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

void CookieTableModel::keptChanged() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

CookieRecord CookieTableModel::recordAt(int row) const {
    return table_.record(shownView().at(static_cast<std::size_t>(row)));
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
    const auto field = kColumns[static_cast<std::size_t>(index.column())].field;
    if (role == Qt::DisplayRole) {
        // A kept row says so where the verdict stands; the tooltip keeps the verdict.
        if (field == ShownField::Information && table_.isKept(id)) return QStringLiteral("Kept");
        return QString::fromStdString(table_.shownText(id, field));
    }
    if (role == severityRole) return static_cast<int>(table_.severityOf(id));
    if (role == keptRole) return table_.isKept(id);
    if (role != Qt::ToolTipRole) return {};
    // Several browsers and profiles share a tab: the row says whose cookie it is, and why it got its verdict.
    std::vector<std::string> lines;
    if (const StoreLocation* store = table_.storeOf(id)) lines.push_back(store->browser + " \u2014 " + store->profile);
    if (table_.isKept(id)) {
        lines.emplace_back("Kept at your request: its site is on your keep list, so it is never removed.");
        if (const auto verdict = table_.shownText(id, ShownField::Information); !verdict.empty())
            lines.push_back("Verdict: " + verdict);
    }
    if (const auto reason = table_.reasonOf(id); !reason.empty()) lines.emplace_back(reason);
    if (lines.empty()) return {};
    std::string tip = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) tip += "\n" + lines[i];
    return QString::fromStdString(tip);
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
