// The browser tabs: pictures, the selected browser and the view switch. The three tabs behave
// alike; each handler names its browser and the helpers below do the work.
#include "gui/CookieTableModel.h"
#include "gui/MainWindow.h"

namespace cw {

void MainWindow::viewSwitch(Browser browser) {
    CookieTable& table = *state_.cookieTable;
    if (!table.shownBrowser()) return;  // before the first load
    table.showBrowser(browser);
    if (dataSource_) dataSource_->refresh();
    showGridOrEmptyNotice();
}

void MainWindow::selectTab(PictureButton* tab) {
    for (PictureButton* each : {ieTab, chTab, fxTab})
        each->setState(each == tab ? PictureState::Clicked : PictureState::Default);
    state_.ieSelected = tab == ieTab;
    state_.chSelected = tab == chTab;
    state_.fxSelected = tab == fxTab;
}

void MainWindow::chooseBrowser(const char* code, Browser browser) {
    state_.currentBrowser = code;
    viewSwitch(browser);
}

void MainWindow::tabHover(PictureButton* tab, bool selected, PictureState otherwise) {
    tab->setState(selected ? PictureState::Clicked : otherwise);
}

void MainWindow::labelHover(PictureButton* tab, PictureState state) {
    if (tab->state() != PictureState::Clicked) tab->setState(state);
}

void MainWindow::ieTabMouseDown() { selectTab(ieTab); }

void MainWindow::ieTabMouseUp() {
    ieTab->setState(PictureState::Clicked);
    chooseBrowser("0", Browser::InternetExplorer);
}

void MainWindow::ieTabMouseEnter() { tabHover(ieTab, state_.ieSelected, PictureState::Entered); }

void MainWindow::ieTabMouseLeave() { tabHover(ieTab, state_.ieSelected, PictureState::Default); }

void MainWindow::ieLabelClick() {
    selectTab(ieTab);
    chooseBrowser("0", Browser::InternetExplorer);
}

void MainWindow::ieLabelMouseEnter() { labelHover(ieTab, PictureState::Entered); }

void MainWindow::ieLabelMouseLeave() { labelHover(ieTab, PictureState::Default); }

void MainWindow::chTabMouseDown() { selectTab(chTab); }

void MainWindow::chTabMouseUp() {
    chTab->setState(PictureState::Clicked);
    chooseBrowser("1", Browser::Chrome);
}

void MainWindow::chTabMouseEnter() { tabHover(chTab, state_.chSelected, PictureState::Entered); }

void MainWindow::chTabMouseLeave() { tabHover(chTab, state_.chSelected, PictureState::Default); }

void MainWindow::chLabelClick() {
    selectTab(chTab);
    chooseBrowser("1", Browser::Chrome);
}

void MainWindow::chLabelMouseEnter() { labelHover(chTab, PictureState::Entered); }

void MainWindow::chLabelMouseLeave() { labelHover(chTab, PictureState::Default); }

void MainWindow::fxTabMouseDown() { selectTab(fxTab); }

void MainWindow::fxTabMouseUp() {
    chooseBrowser("2", Browser::Firefox);
    fxTab->setState(PictureState::Clicked);
}

void MainWindow::fxTabMouseEnter() { tabHover(fxTab, state_.fxSelected, PictureState::Entered); }

void MainWindow::fxTabMouseLeave() { tabHover(fxTab, state_.fxSelected, PictureState::Default); }

void MainWindow::fxLabelClick() {
    selectTab(fxTab);
    chooseBrowser("2", Browser::Firefox);
}

void MainWindow::fxLabelMouseEnter() { labelHover(fxTab, PictureState::Entered); }

void MainWindow::fxLabelMouseLeave() { labelHover(fxTab, PictureState::Default); }

}  // namespace cw
