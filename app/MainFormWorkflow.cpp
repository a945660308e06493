// The three phases: load, analyse, remove; their completion and progress steps.
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "analysis/CookManager.h"
#include "app/CookieTableModel.h"
#include "app/MainFormUnit.h"
#include "app/ProgressPosition.h"
#include "inventory/Readers.h"
#include "inventory/RunningBrowserGuard.h"
#include "platform/Paths.h"
#include "removal/CookManager1.h"

namespace cw {
namespace {

// The guard's box has no owner, so the window stays clickable while it is open: a second
// click on a phase button meanwhile must not run the phase a second time.
class PhaseHandlerScope {
public:
    // entered_ is true only if no phase handler was running. The destructor clears the flag only
    // for the scope that set it, so a nested second click's scope leaves the outer one's flag
    // alone.
    explicit PhaseHandlerScope(bool& running) : running_(running), entered_(!running) { running_ = true; }
    ~PhaseHandlerScope() {
        if (entered_) running_ = false;
    }
    bool Entered() const { return entered_; }

private:
    bool& running_;
    bool entered_;
};

// Shows a button and moves it, in two steps, to another widget's position, so the next phase's
// button takes the place of the one just hidden.
void PlaceAt(QWidget* shown, const QWidget* from) {
    shown->show();
    shown->move(shown->x(), from->y());
    shown->move(from->x(), shown->y());
}

}  // namespace

// True means a browser is running and the phase handlers return without doing anything. The OS
// major version is passed to the check.
bool TForm1::CheckRunningBrowsers() {
    return cw::CheckRunningBrowsers(services_.Processes, services_.Boxes, state_.OsVersion.Major);
}

// Each bind makes a new model owned by the window and sets the four column widths again, because
// the grid had no model while detached.
void TForm1::BindGrid() {
    dataSource_ = new CookieTableModel(*state_.CookieTable, this);
    IeGrid->setModel(dataSource_);
    const int widths[] = {136, 103, 165, 182};
    for (int column = 0; column < 4; ++column) IeGrid->setColumnWidth(column, widths[column]);
}

// The grid drops the model before it is deleted. The null dataSource_ is what ViewSwitch tests
// before refreshing.
void TForm1::UnbindGrid() {
    IeGrid->setModel(nullptr);
    delete dataSource_;
    dataSource_ = nullptr;
}

// Loads Firefox, then Chrome, then IE into one table and domain list. Firefox and Chrome are read
// only when found. The tabs are disabled for the load and enabled afterwards.
void TForm1::GetCookieListsButtonClick() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.Entered() || CheckRunningBrowsers()) return;
    DisableBrowserTabs();
    CookieTable& table = *state_.CookieTable;
    DomainList& domains = *state_.DomainList;
    if (state_.FirefoxFound) LoadFirefoxCookies(JoinPath(state_.FirefoxProfileDir, "cookies.sqlite"), table, domains);
    if (state_.ChromeFound) LoadChromeCookies(JoinPath(state_.ChromeProfileDir, "Cookies"), table, domains);
    LoadIeCookies(state_.IeCookieDir, table, domains);
    EnableBrowserTabs();
    BindBrowserView();
    GetCookieListsButton->hide();
    PlaceAt(ScanCookiesButton, GetCookieListsButton);
    Label1->hide();
    ShowGridOrEmptyNotice();
}

// Needs CurrentBrowser set by a tab, since the filter is built from it. SetFiltered(true) is what
// lets ViewSwitch act from now on.
void TForm1::BindBrowserView() {
    CookieTable& table = *state_.CookieTable;
    table.SetFilter(BrowserFilter(state_.CurrentBrowser));
    table.SetFiltered(true);
    BindGrid();
}

// The grid is unbound before the worker starts, so the grid's model is not bound to the table
// while the worker runs.
void TForm1::DetachForWorker(QLabel* notice, QPushButton* phaseButton) {
    UnbindGrid();
    IeGrid->hide();
    notice->show();
    Label4->hide();
    phaseButton->setEnabled(false);
    JvProgressBar1->show();  // its position is not reset
    DisableBrowserTabs();
}

// While an analysis worker object exists, no second one is made. TrackingCount is zeroed because
// the worker adds to it through a reference, and the removal's progress total comes from it later.
void TForm1::ScanCookiesButtonClick() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.Entered() || analysisWorker_ || CheckRunningBrowsers()) return;
    state_.TrackingCount = 0;
    DetachForWorker(Label2, ScanCookiesButton);
    analysisWorker_ = std::make_unique<CookManager>(
        AnalysisContext{*state_.DomainList, *state_.CookieTable, state_.ProgressIndex, state_.TrackingCount,
                        services_.Http, services_.Main, services_.Boxes, services_.Config,
                        [this] { ShowAnalysisProgress(); }, [this] { AnalysisFinished(); }});
    analysisWorker_->Start();
}

// ProgressIndex is shared by reference with the worker and is zeroed before it starts counting.
void TForm1::RemoveBadCookiesButtonClick() {
    PhaseHandlerScope scope(phaseHandlerRunning_);
    if (!scope.Entered() || removalWorker_ || CheckRunningBrowsers()) return;
    state_.ProgressIndex = 0;
    DetachForWorker(Label3, RemoveBadCookiesButton);
    removalWorker_ = std::make_unique<CookManager1>(
        RemovalContext{*state_.CookieTable, state_.ProgressIndex, state_.ChromeFound, state_.FirefoxFound,
                       state_.ChromeProfileDir, state_.FirefoxProfileDir, services_.Main, services_.Boxes,
                       [this] { ShowRemovalProgress(); }, [this] { RemovalFinished(); }});
    removalWorker_->Start();
}

// AddSeverityIndex runs before the rebind, so the new view is built with the verdicts. A zero
// TrackingCount leads to Exit and a message box instead of the removal button.
void TForm1::AnalysisFinished() {
    state_.CookieTable->AddSeverityIndex();
    BindBrowserView();
    ShowGridOrEmptyNotice();
    ScanCookiesButton->hide();
    JvProgressBar1->hide();
    Label2->hide();
    if (state_.TrackingCount != 0) {
        PlaceAt(RemoveBadCookiesButton, ScanCookiesButton);
    } else {
        PlaceAt(ExitButton, ScanCookiesButton);
        services_.Boxes.Show("No tracking cookies found!", "Error", MessageButtons::Ok);
    }
    EnableBrowserTabs();
}

void TForm1::RemovalFinished() {
    BindBrowserView();
    ShowGridOrEmptyNotice();
    RemoveBadCookiesButton->hide();
    PlaceAt(ExitButton, RemoveBadCookiesButton);
    JvProgressBar1->hide();
    Label3->hide();
    EnableBrowserTabs();
}

// A total of zero or less leaves the bar where it was, so ProgressPosition is only asked for a
// position within a positive total.
void TForm1::SetProgressPosition(std::int32_t total) {
    if (total <= 0) return;
    JvProgressBar1->setValue(ProgressPosition(state_.ProgressIndex, total));
}

// During analysis the total is the number of listed domains, and during removal it is the tracking
// count found by the analysis.
void TForm1::ShowAnalysisProgress() { SetProgressPosition(static_cast<std::int32_t>(state_.DomainList->Count())); }

void TForm1::ShowRemovalProgress() { SetProgressPosition(state_.TrackingCount); }

// The tab image of a browser not found stays disabled; every label follows.
void TForm1::SetBrowserTabsEnabled(bool enabled) {
    IeTab->SetEnabled(enabled);
    IeLabel->setEnabled(enabled);
    // Only the tab images are guarded by found flags. The labels are always switched.
    if (state_.ChromeFound) ChTab->SetEnabled(enabled);
    ChLabel->setEnabled(enabled);
    if (state_.FirefoxFound) FxTab->SetEnabled(enabled);
    FxLabel->setEnabled(enabled);
}

void TForm1::DisableBrowserTabs() { SetBrowserTabsEnabled(false); }

// SelectTab sets at most one flag, so at most one branch restores a clicked picture.
void TForm1::EnableBrowserTabs() {
    SetBrowserTabsEnabled(true);
    // Enabling an image shows its default picture: the selected tab gets its own back.
    if (state_.IeSelected) {
        IeTab->SetState(TPicState::stClicked1);
    } else if (state_.ChSelected) {
        ChTab->SetState(TPicState::stClicked1);
    } else if (state_.FxSelected) {
        FxTab->SetState(TPicState::stClicked1);
    }
}

// Label4 is the empty notice, shown in place of the grid when RecordCount() is zero.
void TForm1::ShowGridOrEmptyNotice() {
    if (state_.CookieTable->RecordCount() != 0) {
        IeGrid->show();
        Label4->hide();
    } else {
        IeGrid->hide();
        Label4->show();
    }
}

}  // namespace cw
