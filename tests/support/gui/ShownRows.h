#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "inventory/CookieTable.h"

namespace cw {
class MainWindow;
}

namespace cw::test {

// One row of the grid as the window shows it: the tab it stands on, its cells and its severity.
struct ShownRow {
    Browser browser;
    std::string cells;  // "Domain|Path|Name|Information"
    int severity;

    bool operator==(const ShownRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
    return out << static_cast<int>(row.browser) << ':' << row.cells << ':' << row.severity;
}

// Clicks a browser's tab label, as the user chooses a tab.
void clickTab(MainWindow& f, Browser browser);

// The rows of the selected tab as shown; none while the grid is hidden.
std::vector<ShownRow> gridRowsShown(MainWindow& f);

// Every shown tab's rows, in the tabs' order, read by clicking through the tabs; the tab selected
// before is selected again. Only while no worker runs.
std::vector<ShownRow> shownRows(MainWindow& f);

// How many of the rows are marked tracking.
long trackingRows(const std::vector<ShownRow>& rows);

}  // namespace cw::test
