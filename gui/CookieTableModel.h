#pragma once

#include <QAbstractTableModel>

#include "inventory/CookieTable.h"

namespace cw {

// The grid's data source: the current view of the cookie table, four columns.
// Created when the grid is bound to the table and destroyed to detach it.
class CookieTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Role under which a cell gives its record's Severity as its number, for the cell colours.
    static constexpr int severityRole = Qt::UserRole + 1;
    // Role under which a cell says whether its record's site is on the user's keep list.
    static constexpr int keptRole = Qt::UserRole + 2;

    explicit CookieTableModel(CookieTable& table, QObject* parent = nullptr);

    // The view of the table changed (filter, order or kept records): show it anew.
    void refresh();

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
    CookieTable& table_;
};

}  // namespace cw
