/*
 * Forwards the grid's commands to the model and keeps the view and the no-cookies notice in step;
 * chosen_ remembers the browser chosen last, so attach can show it after a worker.
 */
#include "gui/CookieGrid.h"

#include <QLabel>
#include <QTableView>

#include "gui/CookieTableModel.h"

namespace cw {

CookieGrid::CookieGrid(QTableView* view, CookieTableModel* model, QLabel* noCookiesNotice)
    : view_(view), model_(model), noCookiesNotice_(noCookiesNotice) {}

void CookieGrid::choose(Browser browser) {
    chosen_ = browser;
    // While a worker runs the grid waits for its end, which shows the browser chosen last.
    if (!loaded() || !attached()) return;
    model_->showBrowser(browser);
    showRowsOrNotice();
}

bool CookieGrid::loaded() const { return model_->shownBrowser().has_value(); }

bool CookieGrid::attached() const { return model_->attached(); }

void CookieGrid::detach() {
    model_->detach();
    view_->hide();
    noCookiesNotice_->hide();
}

void CookieGrid::attach() {
    // The browser is set before the model reads the table again, so the reattached grid shows the
    // one chosen last.
    model_->showBrowser(chosen_);
    model_->attach();
}

void CookieGrid::showRowsOrNotice() {
    // Exactly one of the two shows: the grid when the browser has rows, else the notice.
    const bool rows = model_->rowCount() != 0;
    view_->setVisible(rows);
    noCookiesNotice_->setVisible(!rows);
}

void CookieGrid::setOrder(ViewOrder order) { model_->setOrder(order); }

ViewOrder CookieGrid::order() const { return model_->order(); }

void CookieGrid::keptChanged() { model_->keptChanged(); }

}  // namespace cw
