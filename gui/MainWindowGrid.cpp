// The grid's cell colours: a safe cookie's row green, a tracking cookie's row red.
#include <QTableView>

#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"
#include "gui/SeverityDelegate.h"

namespace cw {

void MainWindow::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    static const QBrush kSafe(QColor(0, 128, 0));
    static const QBrush kTracking(QColor(255, 0, 0));
    const QBrush* brush = nullptr;
    const QString severity = index.data(CookieTableModel::severityRole).toString();
    if (severity == QLatin1String("1")) {
        brush = &kSafe;
    } else if (severity == QLatin1String("2")) {
        brush = &kTracking;
    }
    static_cast<SeverityDelegate*>(cookieView->itemDelegate())->defaultDrawColumnCell(painter, option, index, brush);
}

}  // namespace cw
