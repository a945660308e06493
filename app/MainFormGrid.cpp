// The grid's cell colours: a safe cookie's row green, a tracking cookie's row red.
#include <QTableView>

#include "app/CookieTableModel.h"
#include "app/GridCellDelegate.h"
#include "app/MainFormUnit.h"

namespace cw {

void TForm1::IeGridDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    static const QBrush kSafe(QColor(0, 128, 0));
    static const QBrush kTracking(QColor(255, 0, 0));
    const QBrush* brush = nullptr;
    const QString severity = index.data(CookieTableModel::SeverityRole).toString();
    if (severity == QLatin1String("1")) {
        brush = &kSafe;
    } else if (severity == QLatin1String("2")) {
        brush = &kTracking;
    }
    static_cast<GridCellDelegate*>(IeGrid->itemDelegate())->DefaultDrawColumnCell(painter, option, index, brush);
}

}  // namespace cw
