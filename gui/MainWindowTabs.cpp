// The browser tabs: their labels, which one is selected, and the grid's switch to the chosen
// browser's records.
#include <set>
#include <string>

#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"
#include "gui/Pictures.h"
#include "gui/TabRowKeys.h"

namespace cw {
namespace {

// The browsers whose stores a tab shows: Chromium-format ones on Chrome's tab, Firefox-format ones
// on Firefox's.
std::set<std::string> browsersOnTab(const CookieTable& table, Browser tab) {
    std::set<std::string> browsers;
    for (const auto& store : table.stores())
        if (store.format == storeFormatOf(tab)) browsers.insert(store.browser);
    return browsers;
}

}  // namespace

std::vector<BrowserTab*> MainWindow::shownBrowserTabs() const {
    std::vector<BrowserTab*> shown;
    for (BrowserTab* tab : browserTabs())
        if (!tab->label()->isHidden()) shown.push_back(tab);
    return shown;
}

void MainWindow::placeBrowserTabs(bool ieFolderFound) {
    if (!ieFolderFound) {
        ieBrowserTab_->hide();
        // The row closes up by one tab's step; the filler runs on to the strip's end.
        const int step = chromeBrowserTab_->picture()->x() - ieBrowserTab_->picture()->x();
        chromeBrowserTab_->shiftBy(-step);
        firefoxBrowserTab_->shiftBy(-step);
        tabFiller_->setGeometry(tabFiller_->geometry().adjusted(-step, 0, 0, 0));
        tabFiller_->setPicture(PictureState::Default, picture("emptab", "wide"));
    }
    shownBrowserTabs().front()->setSelected(true);
    tabRowKeys_->refresh();
}

void MainWindow::labelBrowserTabs() {
    for (BrowserTab* tab : {chromeBrowserTab_, firefoxBrowserTab_}) {
        const auto browsers = browsersOnTab(state_.cookieTable, tab->browser());
        if (browsers.empty()) tab->setNotFound();
        // Several browsers share the tab under its usual name.
        if (browsers.size() == 1) tab->setCaption(QString::fromStdString(*browsers.begin()));
    }
    tabRowKeys_->refresh();
}

// Without an Internet Explorer folder its tab is empty: the first tab with cookies is shown instead.
void MainWindow::selectFirstTabWithCookies() {
    for (BrowserTab* tab : shownBrowserTabs()) {
        if (state_.cookieTable.view(tab->browser(), dataSource_->order()).empty()) continue;
        state_.currentBrowser = tab->browser();
        onTabSelectRequested(tab);
        return;
    }
}

void MainWindow::connectBrowserTabs() {
    for (BrowserTab* tab : browserTabs()) {
        onSignal(tab, &BrowserTab::selectRequested, [this, tab] { onTabSelectRequested(tab); });
        onSignal(tab, &BrowserTab::browserChosen, [this, tab] { onBrowserChosen(tab); });
    }
}

void MainWindow::onTabSelectRequested(const BrowserTab* tab) {
    for (BrowserTab* each : browserTabs()) each->setSelected(each == tab);
    tabRowKeys_->refresh();
}

void MainWindow::onBrowserChosen(const BrowserTab* tab) {
    state_.currentBrowser = tab->browser();
    viewSwitch(state_.currentBrowser);
}

void MainWindow::viewSwitch(Browser browser) {
    // Before the first load nothing is shown; while a worker runs the grid waits for its end, which
    // shows the browser chosen last.
    if (!tableLoaded() || !dataSource_->attached()) return;
    dataSource_->showBrowser(browser);
    showGridOrEmptyNotice();
}

void MainWindow::disableBrowserTabs() {
    for (BrowserTab* tab : browserTabs()) tab->setEnabled(false);
    tabRowKeys_->refresh();
}

void MainWindow::enableBrowserTabs() {
    for (BrowserTab* tab : browserTabs()) tab->setEnabled(true);
    tabRowKeys_->refresh();
}

}  // namespace cw
