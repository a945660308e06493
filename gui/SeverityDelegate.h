#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace cw {

// Hands the painting of every grid cell to the window's draw-cell handler.
class SeverityDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using DrawCell = std::function<void(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)>;

    SeverityDelegate(DrawCell drawCell, QObject* parent)
        : QStyledItemDelegate(parent), drawCell_(std::move(drawCell)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        drawCell_(painter, option, index);
    }

    // The platform's default cell drawing, with the given background brush when one is set.
    void defaultDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                               const QBrush* brush) const;

private:
    DrawCell drawCell_;
};

}  // namespace cw
