/*
 * Reads the main window's grid as the user sees it. gridRowsShown walks the grid's model for the
 * selected tab, joining each row's displayed cells and taking column 0's severity role. shownRows
 * clicks through each visible tab label to gather every tab's rows, then clicks back to the tab
 * that was selected before.
 */
#include "ShownRows.h"

#include <QStringList>
#include <QTest>
#include <algorithm>

#include "WindowControls.h"
#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"

namespace cw::test {
namespace {

// Any browser other than Internet Explorer and Chrome maps to the Firefox label.
ClickableLabel* tabLabel(MainWindow& f, Browser browser) {
    return browser == Browser::InternetExplorer ? ieLabel(f)
           : browser == Browser::Chrome         ? chromeLabel(f)
                                                : firefoxLabel(f);
}

}  // namespace

void clickTab(MainWindow& f, Browser browser) {
    QTest::mouseClick(tabLabel(f, browser), Qt::LeftButton, {}, QPoint(5, 5));
}

std::vector<ShownRow> gridRowsShown(MainWindow& f) {
    std::vector<ShownRow> rows;
    QTableView* grid = cookieView(f);
    // A hidden grid or a grid with no model gives an empty list.
    if (!grid->isVisible() || !grid->model()) return rows;
    const QAbstractItemModel& model = *grid->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        // For example, cells "a.test", "/", "sid" and "x" join to "a.test|/|sid|x"; each row is
        // tagged with the tab selected at this moment, which shownRows sets by clicking.
        rows.push_back({selectedBrowser(f), cells.join('|').toStdString(),
                        model.index(row, 0).data(CookieTableModel::severityRole).toInt()});
    }
    return rows;
}

std::vector<ShownRow> shownRows(MainWindow& f) {
    const Browser selected = selectedBrowser(f);
    std::vector<ShownRow> rows;
    // Tabs are read in this fixed order, and a tab whose label is hidden is skipped without a
    // click.
    for (const Browser browser : {Browser::InternetExplorer, Browser::Chrome, Browser::Firefox}) {
        if (!tabLabel(f, browser)->isVisible()) continue;
        clickTab(f, browser);
        const auto tabRows = gridRowsShown(f);
        rows.insert(rows.end(), tabRows.begin(), tabRows.end());
    }
    // The loop leaves the last visible tab selected, so the earlier tab is clicked again.
    clickTab(f, selected);
    return rows;
}

long trackingRows(const std::vector<ShownRow>& rows) {
    // Counts the rows whose severity equals Severity::Tracking as an int, comparing through the
    // ShownRow::severity projection.
    return std::ranges::count(rows, static_cast<int>(Severity::Tracking), &ShownRow::severity);
}

}  // namespace cw::test
