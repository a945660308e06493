/*
 * Links the browser tab row to the keyboard. Arrow keys on a tab label and the window-wide
 * shortcuts both go through step. step chooses the next tab that can be chosen, then calls refresh
 * to move the row's single focus stop. The tab list is fetched again through tabs_ on every call.
 */
#include "gui/TabRowKeys.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "gui/BrowserTab.h"

namespace cw {

TabRowKeys::TabRowKeys(QWidget& window, std::function<std::vector<BrowserTab*>()> tabs)
    : QObject(&window), tabs_(std::move(tabs)) {
    // Only the labels of the tabs present at construction get the filter.
    for (BrowserTab* tab : tabs_()) tab->label()->installEventFilter(this);
    auto* next = new QShortcut(&window);
    next->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    connect(next, &QShortcut::activated, this, [this] { step(1); });
    auto* previous = new QShortcut(&window);
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    connect(previous, &QShortcut::activated, this, [this] { step(-1); });
}

void TabRowKeys::refresh() {
    const auto tabs = tabs_();
    // The stop is the selected tab if it can be chosen, otherwise the first tab that can. If no
    // tab can be chosen, every label loses focus.
    auto stop =
        std::find_if(tabs.begin(), tabs.end(), [](BrowserTab* t) { return t->isSelected() && t->canBeChosen(); });
    if (stop == tabs.end())
        stop = std::find_if(tabs.begin(), tabs.end(), [](BrowserTab* t) { return t->canBeChosen(); });
    for (auto it = tabs.begin(); it != tabs.end(); ++it)
        (*it)->label()->setFocusPolicy(it == stop ? Qt::TabFocus : Qt::NoFocus);
}

bool TabRowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            step(key == Qt::Key_Right ? 1 : -1);
            // Consumed, so the label does not also handle the arrow.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TabRowKeys::step(int direction) {
    const auto tabs = tabs_();
    const auto count = static_cast<int>(tabs.size());
    const auto selected = std::find_if(tabs.begin(), tabs.end(), [](BrowserTab* t) { return t->isSelected(); });
    // No tabs, or no tab selected: there is nothing to step from.
    if (count == 0 || selected == tabs.end()) return;
    const int from = static_cast<int>(selected - tabs.begin());
    for (int offset = 1; offset < count; ++offset) {
        // Wraps both ways. With 4 tabs, stepping back from 0 gives (0 - 1) % 4 = -1, then (-1 + 4)
        // % 4 = 3.
        BrowserTab* tab = tabs[static_cast<std::size_t>(((from + direction * offset) % count + count) % count)];
        if (!tab->canBeChosen()) continue;
        // Read before choose and refresh change the row, so focus moves to the new tab only when
        // the row already had it.
        const bool rowHadFocus =
            std::any_of(tabs.begin(), tabs.end(), [](BrowserTab* t) { return t->label()->hasFocus(); });
        tab->choose();
        refresh();
        if (rowHadFocus) tab->label()->setFocus(Qt::TabFocusReason);
        return;
    }
}

}  // namespace cw
