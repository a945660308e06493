#include "gui/SeverityDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace cw {

void SeverityDelegate::defaultDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index, const QBrush* brush) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    if (brush) {
        // Only the background changes: the selected row keeps its highlight text colour.
        cell.backgroundBrush = *brush;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            cell.palette.setBrush(group, QPalette::Highlight, *brush);
        if (cell.state & QStyle::State_Selected) painter->fillRect(cell.rect, *brush);
    }
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace cw
