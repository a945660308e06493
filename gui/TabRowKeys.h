#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace cw {

class BrowserTab;

// The browser tabs to the keyboard: the row is one stop of the focus chain, the selected tab's
// label (or, while that one takes no click, the first that does); Left and Right choose the tab
// beside it, and Ctrl+Tab, Ctrl+PgDn (next) and Ctrl+Shift+Tab, Ctrl+PgUp (previous) do so from
// anywhere in the window. Only a tab whose label takes a click can be chosen, so the keys follow
// the mouse's rules: nothing switches while a worker runs. The row wraps around at its ends.
class TabRowKeys : public QObject {
    Q_OBJECT

public:
    // tabs: the tabs shown, in their order on the window.
    TabRowKeys(QWidget& window, std::function<std::vector<BrowserTab*>()> tabs);

    // Puts the row's focus stop on the right label; after the selection or the tabs' state changes.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Chooses the next tab (direction 1) or the previous one (-1) that can be chosen.
    void step(int direction);

    std::function<std::vector<BrowserTab*>()> tabs_;
};

}  // namespace cw
