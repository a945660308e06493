#include "gui/SeverityDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "gui/CookieTableModel.h"

namespace cw {
namespace {

// The background of a row of this severity; null: the style's own.
const QBrush* severityBrush(const QModelIndex& index) {
    static const QBrush kSafe(QColor(0, 128, 0));
    static const QBrush kTracking(QColor(255, 0, 0));
    // Blue-grey: whatever its verdict, a kept cookie stays, so it is neither red nor green.
    static const QBrush kKept(QColor(150, 175, 205));
    if (index.data(CookieTableModel::keptRole).toBool()) return &kKept;
    const auto severity = static_cast<Severity>(index.data(CookieTableModel::severityRole).toInt());
    if (severity == Severity::Safe) return &kSafe;
    if (severity == Severity::Tracking) return &kTracking;
    return nullptr;
}

}  // namespace

void SeverityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    if (const QBrush* brush = severityBrush(index)) {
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
