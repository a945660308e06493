// The browser tabs: pictures, the selected browser and the view switch. The three tabs behave
// alike; each handler names its browser and the helpers below do the work.
#include "app/CookieTableModel.h"
#include "app/MainFormUnit.h"

namespace cw {

// Changes the grid to another browser's records without reloading. Filtered() is false until
// BindBrowserView has run after the first load, so a tab clicked before then only changes the
// pictures and CurrentBrowser. The model is refreshed only when one is bound: dataSource_ is null
// while a worker runs.
void TForm1::ViewSwitch(const char* filter) {
    CookieTable& table = *state_.CookieTable;
    if (!table.Filtered()) return;  // before the first load
    table.SetFilter(filter);
    if (dataSource_) dataSource_->Refresh();
    ShowGridOrEmptyNotice();
}

// Exactly one of the three tabs ends up with the clicked picture, and the others return to
// default. The three flags mirror that choice, and TabHover and EnableBrowserTabs read them later.
void TForm1::SelectTab(JvImage* tab) {
    for (JvImage* each : {IeTab, ChTab, FxTab}) each->SetState(each == tab ? TPicState::stClicked1 : TPicState::stDefault);
    state_.IeSelected = tab == IeTab;
    state_.ChSelected = tab == ChTab;
    state_.FxSelected = tab == FxTab;
}

// CurrentBrowser is what BindBrowserView turns back into a filter after each load and each worker,
// so the chosen browser stays chosen across phases. The filter passed here matches
// BrowserFilter(code): for example, "1" gives "Browser='1' ".
void TForm1::ChooseBrowser(const char* code, const char* filter) {
    state_.CurrentBrowser = code;
    ViewSwitch(filter);
}

// The selected tab keeps its clicked picture while the pointer enters and leaves it. Every other
// tab shows the given hover or default picture.
void TForm1::TabHover(JvImage* tab, bool selected, TPicState otherwise) {
    tab->SetState(selected ? TPicState::stClicked1 : otherwise);
}

// Tests the picture itself rather than the selection flag, so hovering a label never replaces a
// clicked picture.
void TForm1::LabelHover(JvImage* tab, TPicState state) {
    if (tab->State() != TPicState::stClicked1) tab->SetState(state);
}

// Pressing only selects the tab. The browser is chosen on release, by the MouseUp handler.
void TForm1::IeTabMouseDown() { SelectTab(IeTab); }

void TForm1::IeTabMouseUp() {
    IeTab->SetState(TPicState::stClicked1);
    ChooseBrowser("0", "Browser='0' ");
}

void TForm1::IeTabMouseEnter() { TabHover(IeTab, state_.IeSelected, TPicState::stEntered); }

void TForm1::IeTabMouseLeave() { TabHover(IeTab, state_.IeSelected, TPicState::stDefault); }

// A label click does both steps at once, with no separate press and release.
void TForm1::IeLabelClick() {
    SelectTab(IeTab);
    ChooseBrowser("0", "Browser='0' ");
}

void TForm1::IeLabelMouseEnter() { LabelHover(IeTab, TPicState::stEntered); }

void TForm1::IeLabelMouseLeave() { LabelHover(IeTab, TPicState::stDefault); }

void TForm1::ChTabMouseDown() { SelectTab(ChTab); }

void TForm1::ChTabMouseUp() {
    ChTab->SetState(TPicState::stClicked1);
    ChooseBrowser("1", "Browser='1' ");
}

void TForm1::ChTabMouseEnter() { TabHover(ChTab, state_.ChSelected, TPicState::stEntered); }

void TForm1::ChTabMouseLeave() { TabHover(ChTab, state_.ChSelected, TPicState::stDefault); }

void TForm1::ChLabelClick() {
    SelectTab(ChTab);
    ChooseBrowser("1", "Browser='1' ");
}

void TForm1::ChLabelMouseEnter() { LabelHover(ChTab, TPicState::stEntered); }

void TForm1::ChLabelMouseLeave() { LabelHover(ChTab, TPicState::stDefault); }

void TForm1::FxTabMouseDown() { SelectTab(FxTab); }

void TForm1::FxTabMouseUp() {
    ChooseBrowser("2", "Browser='2' ");
    FxTab->SetState(TPicState::stClicked1);
}

void TForm1::FxTabMouseEnter() { TabHover(FxTab, state_.FxSelected, TPicState::stEntered); }

void TForm1::FxTabMouseLeave() { TabHover(FxTab, state_.FxSelected, TPicState::stDefault); }

void TForm1::FxLabelClick() {
    SelectTab(FxTab);
    ChooseBrowser("2", "Browser='2' ");
}

void TForm1::FxLabelMouseEnter() { LabelHover(FxTab, TPicState::stEntered); }

void TForm1::FxLabelMouseLeave() { LabelHover(FxTab, TPicState::stDefault); }

}  // namespace cw
