#pragma once

#include <QStyledItemDelegate>

namespace cw {

// Paints the grid's cells in their record's severity colour: a safe cookie's row green, a tracking
// cookie's row red, a kept cookie's row blue-grey, any other as the style draws it.
class SeverityDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit SeverityDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace cw
