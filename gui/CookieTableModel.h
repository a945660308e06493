#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "inventory/CookieTable.h"

namespace cw {

// The grid's data source for as long as the grid lives: one view of the cookie table (one
// browser's records, or every record until a browser is chosen, in an order), four columns.
// While a worker changes the table it is detached and serves no rows: the table has no locks.
class CookieTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Role under which a cell gives its record's Severity as its number, for the cell colours.
    static constexpr int severityRole = Qt::UserRole + 1;
    // Role under which a cell says whether its record's site is on the user's keep list.
    static constexpr int keptRole = Qt::UserRole + 2;

    explicit CookieTableModel(const CookieTable& table, QObject* parent = nullptr);

    void showBrowser(Browser browser);
    std::optional<Browser> shownBrowser() const { return browser_; }
    void setOrder(ViewOrder order);
    ViewOrder order() const { return order_; }
    // Leaves the table while a worker changes it, and comes back to it, showing it anew.
    void detach();
    void attach();
    bool attached() const { return attached_; }

    // The records' kept marks changed: the rows are painted anew where they are.
    void keptChanged();

    // The record a row shows.
    CookieRecord recordAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::vector<RecordId>& shownView() const { return table_.view(browser_, order_); }

    const CookieTable& table_;
    std::optional<Browser> browser_;
    ViewOrder order_ = ViewOrder::Appended;
    bool attached_ = true;
};

}  // namespace cw
