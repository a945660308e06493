/*
 * Runs the three tabs as one row: a tab's selectRequested makes it the only selected tab, and its
 * browserChosen is sent on with the tab's browser. Each method that changes which tabs show, which
 * is selected or whether they are enabled ends with keys_->refresh(), and the key handler reads
 * the shown tabs through a callback, so the row's keys follow the tabs.
 */
#include "gui/BrowserTabRow.h"

#include <QWidget>
#include <set>
#include <string>

#include "gui/BrowserTab.h"
#include "gui/Pictures.h"
#include "gui/TabRowKeys.h"

namespace cw {
namespace {

// The browsers whose stores a tab shows: Chromium-format ones on Chrome's tab, Firefox-format ones
// on Firefox's.
std::set<std::string> browsersOnTab(const CookieTable& table, Browser tab) {
    std::set<std::string> browsers;
    // A browser name found in several stores counts once in the set, so its size is the number of
    // distinct browsers.
    for (const auto& store : table.stores())
        if (store.format == storeFormatOf(tab)) browsers.insert(store.browser);
    return browsers;
}

}  // namespace

BrowserTabRow::BrowserTabRow(std::array<BrowserTab*, 3> tabs, PictureButton* filler, QWidget& window)
    : QObject(&window), tabs_(tabs), filler_(filler), keys_(new TabRowKeys(window, [this] { return shown(); })) {
    for (BrowserTab* tab : tabs_) {
        connect(tab, &BrowserTab::selectRequested, this, [this, tab] { select(tab); });
        connect(tab, &BrowserTab::browserChosen, this, [this, tab] { emit browserChosen(tab->browser()); });
    }
}

std::vector<BrowserTab*> BrowserTabRow::shown() const {
    std::vector<BrowserTab*> shown;
    for (BrowserTab* tab : tabs_)
        if (!tab->label()->isHidden()) shown.push_back(tab);
    return shown;
}

void BrowserTabRow::place(bool ieFolderFound) {
    auto [ie, chrome, firefox] = tabs_;
    if (!ieFolderFound) {
        ie->hide();
        // The row closes up by one tab's step; the filler runs on to the strip's end.
        const int step = chrome->picture()->x() - ie->picture()->x();
        chrome->shiftBy(-step);
        firefox->shiftBy(-step);
        filler_->setGeometry(filler_->geometry().adjusted(-step, 0, 0, 0));
        filler_->setPicture(PictureState::Default, picture("emptab", "wide"));
    }
    // With Internet Explorer's tab hidden, Chrome's tab is the one selected.
    shown().front()->setSelected(true);
    keys_->refresh();
}

void BrowserTabRow::label(const CookieTable& table) {
    // Only Chrome's and Firefox's tabs: Internet Explorer's is never renamed or disabled here.
    for (BrowserTab* tab : {tabs_[1], tabs_[2]}) {
        const auto browsers = browsersOnTab(table, tab->browser());
        if (browsers.empty()) tab->setNotFound();
        // Several browsers share the tab under its usual name.
        if (browsers.size() == 1) tab->setCaption(QString::fromStdString(*browsers.begin()));
    }
    keys_->refresh();
}

std::optional<Browser> BrowserTabRow::selectFirstWithCookies(const std::function<bool(Browser)>& hasCookies) {
    for (BrowserTab* tab : shown()) {
        if (!hasCookies(tab->browser())) continue;
        select(tab);
        return tab->browser();
    }
    return std::nullopt;
}

void BrowserTabRow::setEnabled(bool enabled) {
    for (BrowserTab* tab : tabs_) tab->setEnabled(enabled);
    keys_->refresh();
}

void BrowserTabRow::select(const BrowserTab* tab) {
    for (BrowserTab* each : tabs_) each->setSelected(each == tab);
    keys_->refresh();
}

}  // namespace cw
