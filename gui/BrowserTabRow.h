#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "inventory/CookieTable.h"

class QWidget;

namespace cw {

class BrowserTab;
class PictureButton;
class TabRowKeys;

// The row of browser tabs over the grid: which tabs it shows, their captions, which one is selected,
// and whether they take clicks (not while a worker runs). Its keys are the row's own (TabRowKeys).
class BrowserTabRow : public QObject {
    Q_OBJECT

public:
    // tabs: Internet Explorer's, Chrome's and Firefox's, in their order on the window; filler: the
    // picture that runs on to the strip's end.
    BrowserTabRow(std::array<BrowserTab*, 3> tabs, PictureButton* filler, QWidget& window);

    const std::array<BrowserTab*, 3>& all() const { return tabs_; }
    // The tabs the window shows, in their order.
    std::vector<BrowserTab*> shown() const;

    // Without an Internet Explorer cookie folder its tab is not shown and the others move up to
    // the row's start; the first tab shown is selected.
    void place(bool ieFolderFound);
    // Names the Chrome and Firefox tabs after the one browser of their format found, and disables a
    // tab none of whose stores was found.
    void label(const CookieTable& table);
    // Selects the first tab shown whose browser has cookies; its browser, or nothing when none has.
    std::optional<Browser> selectFirstWithCookies(const std::function<bool(Browser)>& hasCookies);
    // What starting a worker and its end do to the tabs.
    void setEnabled(bool enabled);

signals:
    // The user chose a tab's browser.
    void browserChosen(Browser browser);

private:
    void select(const BrowserTab* tab);

    std::array<BrowserTab*, 3> tabs_;
    PictureButton* filler_;
    TabRowKeys* keys_;
};

}  // namespace cw
