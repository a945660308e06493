// The browser tabs: which one is selected, and the grid's switch to the chosen browser's records.
#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"

namespace cw {

void MainWindow::connectBrowserTabs() {
    for (BrowserTab* tab : {ieBrowserTab_, chromeBrowserTab_, firefoxBrowserTab_}) {
        onSignal(tab, &BrowserTab::selectRequested, [this, tab] { onTabSelectRequested(tab); });
        onSignal(tab, &BrowserTab::browserChosen, [this, tab] { onBrowserChosen(tab); });
    }
}

void MainWindow::onTabSelectRequested(const BrowserTab* tab) {
    for (BrowserTab* each : {ieBrowserTab_, chromeBrowserTab_, firefoxBrowserTab_}) each->setSelected(each == tab);
}

void MainWindow::onBrowserChosen(const BrowserTab* tab) {
    state_.currentBrowser = tab->browser();
    viewSwitch(state_.currentBrowser);
}

void MainWindow::viewSwitch(Browser browser) {
    CookieTable& table = *state_.cookieTable;
    if (!table.shownBrowser()) return;  // before the first load
    table.showBrowser(browser);
    if (dataSource_) dataSource_->refresh();
    showGridOrEmptyNotice();
}

void MainWindow::disableBrowserTabs() {
    for (BrowserTab* tab : {ieBrowserTab_, chromeBrowserTab_, firefoxBrowserTab_}) tab->setEnabled(false);
}

void MainWindow::enableBrowserTabs() {
    for (BrowserTab* tab : {ieBrowserTab_, chromeBrowserTab_, firefoxBrowserTab_}) tab->setEnabled(true);
}

}  // namespace cw
