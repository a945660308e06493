// The window to the keyboard and to screen readers: the focus chain, the focus mark, and each
// control's accessible name and role. The tab row's own keys are the row's (BrowserTabRow).
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "gui/AccessibleControls.h"
#include "gui/BrowserTab.h"
#include "gui/BrowserTabRow.h"
#include "gui/ClickableLabel.h"
#include "gui/FocusMark.h"
#include "gui/MainWindow.h"
#include "gui/PictureButton.h"

namespace cw {

void MainWindow::setUpKeyboardAndReaders() {
    setAccessibleName(windowTitle());
    setAccessibleRole(headerImage_, QAccessible::TitleBar);
    headerImage_->setAccessibleName(windowTitle());
    minimizeButton_->setAccessibleName(QStringLiteral("Minimize"));
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    for (PictureButton* button : {minimizeButton_, closeButton_}) {
        setAccessibleRole(button, QAccessible::Button);
        button->setFocusPolicy(Qt::TabFocus);
    }
    for (ClickableLabel* link : {restoreLink_, updateLink_, contactSupportLink_, helpLink_}) {
        setAccessibleRole(link, QAccessible::Link);
        link->setFocusPolicy(Qt::TabFocus);
    }
    for (QLabel* notice : {loadHint_, loadingNotice_, analysingNotice_, removingNotice_, noCookiesNotice_})
        setAccessibleRole(notice, QAccessible::StatusBar);
    cookieView_->setAccessibleName(QStringLiteral("Cookies"));
    progressBar_->setAccessibleName(QStringLiteral("Progress"));

    // setTabOrder passes over a control that takes no focus: each takes it for now, and the tab row
    // keeps it on one label afterwards.
    const auto& [ieTab, chromeTab, firefoxTab] = tabs_->all();
    for (BrowserTab* tab : tabs_->all()) tab->label()->setFocusPolicy(Qt::TabFocus);
    // The tab row is one stop, then the grid, the phase button shown, the links left to right and
    // the window buttons; hidden and disabled controls are passed over.
    const std::vector<QWidget*> chain{ieTab->label(),
                                      chromeTab->label(),
                                      firefoxTab->label(),
                                      cookieView_,
                                      loadButton_,
                                      analyseButton_,
                                      removeButton_,
                                      exitButton_,
                                      restoreLink_,
                                      updateLink_,
                                      contactSupportLink_,
                                      helpLink_,
                                      minimizeButton_,
                                      closeButton_};
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    for (BrowserTab* tab : tabs_->all()) focusMark_->follow(tab->label(), tab->picture());
    // The tab labels lead the chain; the mark follows each of the other stops by itself.
    const auto labels = static_cast<std::ptrdiff_t>(tabs_->all().size());
    for (auto control = chain.begin() + labels; control != chain.end(); ++control) focusMark_->follow(*control);
}

}  // namespace cw
