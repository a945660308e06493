// The browser tabs: pictures, the selected browser and the view switch.
#include "app/CookieTableModel.h"
#include "app/MainFormUnit.h"

namespace cw {

void TForm1::ViewSwitch(const char* filter) {
    CookieTable& table = *state_.CookieTable;
    if (!table.Filtered()) return;  // before the first load
    table.SetFilter(filter);
    if (dataSource_) dataSource_->Refresh();
    ShowGridOrEmptyNotice();
}

void TForm1::IeTabMouseDown() {
    IeTab->SetState(TPicState::stClicked1);
    ChTab->SetState(TPicState::stDefault);
    FxTab->SetState(TPicState::stDefault);
    state_.IeSelected = true;
    state_.ChSelected = false;
    state_.FxSelected = false;
}

void TForm1::IeTabMouseUp() {
    IeTab->SetState(TPicState::stClicked1);
    state_.CurrentBrowser = "0";
    ViewSwitch("Browser='0' ");
}

void TForm1::IeTabMouseEnter() { IeTab->SetState(state_.IeSelected ? TPicState::stClicked1 : TPicState::stEntered); }

void TForm1::IeTabMouseLeave() { IeTab->SetState(state_.IeSelected ? TPicState::stClicked1 : TPicState::stDefault); }

void TForm1::IeLabelClick() {
    IeTabMouseDown();
    state_.CurrentBrowser = "0";
    ViewSwitch("Browser='0' ");
}

void TForm1::IeLabelMouseEnter() {
    if (IeTab->State() != TPicState::stClicked1) IeTab->SetState(TPicState::stEntered);
}

void TForm1::IeLabelMouseLeave() {
    if (IeTab->State() != TPicState::stClicked1) IeTab->SetState(TPicState::stDefault);
}

void TForm1::ChTabMouseDown() {
    IeTab->SetState(TPicState::stDefault);
    ChTab->SetState(TPicState::stClicked1);
    FxTab->SetState(TPicState::stDefault);
    state_.IeSelected = false;
    state_.ChSelected = true;
    state_.FxSelected = false;
}

void TForm1::ChTabMouseUp() {
    ChTab->SetState(TPicState::stClicked1);
    state_.CurrentBrowser = "1";
    ViewSwitch("Browser='1' ");
}

void TForm1::ChTabMouseEnter() { ChTab->SetState(state_.ChSelected ? TPicState::stClicked1 : TPicState::stEntered); }

void TForm1::ChTabMouseLeave() { ChTab->SetState(state_.ChSelected ? TPicState::stClicked1 : TPicState::stDefault); }

void TForm1::ChLabelClick() {
    ChTabMouseDown();
    state_.CurrentBrowser = "1";
    ViewSwitch("Browser='1' ");
}

void TForm1::ChLabelMouseEnter() {
    if (ChTab->State() != TPicState::stClicked1) ChTab->SetState(TPicState::stEntered);
}

void TForm1::ChLabelMouseLeave() {
    if (ChTab->State() != TPicState::stClicked1) ChTab->SetState(TPicState::stDefault);
}

void TForm1::FxTabMouseDown() {
    IeTab->SetState(TPicState::stDefault);
    ChTab->SetState(TPicState::stDefault);
    FxTab->SetState(TPicState::stClicked1);
    state_.IeSelected = false;
    state_.ChSelected = false;
    state_.FxSelected = true;
}

void TForm1::FxTabMouseUp() {
    state_.CurrentBrowser = "2";
    ViewSwitch("Browser='2' ");
    FxTab->SetState(TPicState::stClicked1);
}

void TForm1::FxTabMouseEnter() { FxTab->SetState(state_.FxSelected ? TPicState::stClicked1 : TPicState::stEntered); }

void TForm1::FxTabMouseLeave() { FxTab->SetState(state_.FxSelected ? TPicState::stClicked1 : TPicState::stDefault); }

void TForm1::FxLabelClick() {
    FxTabMouseDown();
    state_.CurrentBrowser = "2";
    ViewSwitch("Browser='2' ");
}

void TForm1::FxLabelMouseEnter() {
    if (FxTab->State() != TPicState::stClicked1) FxTab->SetState(TPicState::stEntered);
}

void TForm1::FxLabelMouseLeave() {
    if (FxTab->State() != TPicState::stClicked1) FxTab->SetState(TPicState::stDefault);
}

}  // namespace cw
