#pragma once

#include "inventory/CookieTable.h"

class QLabel;
class QTableView;

namespace cw {

class CookieTableModel;

// The grid's view of the cookie table: the browser of the tab chosen last, whether the grid reads
// the table (never while a worker changes it), and the notice that stands in for the grid when
// that browser has no cookies. Before the load the grid shows nothing.
class CookieGrid {
public:
    CookieGrid(QTableView* view, CookieTableModel* model, QLabel* noCookiesNotice);

    // The browser of the tab chosen: shown at once while the grid reads a loaded table, else once
    // it reads it again.
    void choose(Browser browser);
    // True once the load has shown a browser.
    bool loaded() const;
    bool attached() const;

    // Leaves the table while a worker changes it: neither the grid nor the notice shows meanwhile.
    void detach();
    // Reads the table again, showing the chosen browser's records.
    void attach();
    // Shows the grid, or the notice where the browser has no cookies.
    void showRowsOrNotice();

    void setOrder(ViewOrder order);
    ViewOrder order() const;
    // The kept marks of the records changed: the rows are painted anew.
    void keptChanged();

    CookieTableModel& model() { return *model_; }

private:
    QTableView* view_;
    CookieTableModel* model_;
    QLabel* noCookiesNotice_;
    Browser chosen_ = Browser::InternetExplorer;
};

}  // namespace cw
