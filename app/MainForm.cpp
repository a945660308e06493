// The main window's creation, its start-up step and the end of the program.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "analysis/CookManager.h"
#include "app/CookieTableModel.h"
#include "app/MainFormUnit.h"
#include "removal/CookManager1.h"

namespace cw {

std::string BrowserFilter(const std::string& browserCode) { return "Browser='" + browserCode + "' "; }

TForm1::TForm1(MainFormServices services) : services_(std::move(services)) {
    BuildLayout();
    ConnectHandlers();
    Guarded([this] { FormCreate(); });
}

// The grid's data source is a child widget's model and outlives the members; detached here, the grid
// cannot read the cookie table after the table is gone while the base class hides the window.
TForm1::~TForm1() {
    StopWorkers();
    UnbindGrid();
}

void TForm1::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const MainThreadGone&) {
        // The window is closing; nothing is left to report to.
    } catch (const std::exception& error) {
        services_.Boxes.Show(error.what(), "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
    }
}

void TForm1::FormCreate() {
    state_.IeSelected = true;
    state_.ChSelected = false;
    state_.FxSelected = false;
    IeTab->SetState(TPicState::stClicked1);

    for (QWidget* control : std::initializer_list<QWidget*>{ScanCookiesButton, RemoveBadCookiesButton, ExitButton,
                                                            JvProgressBar1, Label2, Label3, Label4})
        control->hide();
    state_.ProgressIndex = 0;
    state_.OsVersion = services_.ReadOsVersion();
    state_.AppVersion = services_.GetAppVersion();

    // A discovery failure is reported and that browser counts as not found; start-up goes on,
    // so the table and the domain list exist before the first click.
    DiscoveryResult found;
    try {
        found = services_.Discovery.Discover(state_.OsVersion.Major);
    } catch (const std::exception& error) {
        found.Errors.push_back(error.what());
    }
    for (const auto& message : found.Errors)
        services_.Boxes.Show(message, "Crumbwarden", MessageButtons::Ok, MessageIcon::Error);
    state_.FirefoxFound = found.FirefoxFound;
    state_.FirefoxProfileDir = found.FirefoxProfileDir;
    if (!found.FirefoxFound) {
        FxTab->SetEnabled(false);
        FxLabel->setEnabled(false);
    }
    state_.ChromeFound = found.ChromeFound;
    state_.ChromeProfileDir = found.ChromeProfileDir;
    if (!found.ChromeFound) {
        ChTab->SetEnabled(false);
        ChLabel->setEnabled(false);
    }
    state_.IeCookieDir = found.IeCookieDir;

    IeGrid->hide();
    state_.CookieTable = std::make_unique<CookieTable>();
    state_.CurrentBrowser = std::string(1, '0');  // not a literal: GCC 12 misreports its copy at -O2 (-Wrestrict)
    state_.DomainList = std::make_unique<DomainList>();

    if (IsUpdateAvailable()) RunUpdate();
}

// Ending the program and the system closing the window are one path: closeEvent.
void TForm1::RequestEnd() { close(); }

void TForm1::StopWorkers() {
    // Wake any worker waiting for this thread first, so that joining it cannot deadlock.
    services_.Main.Shutdown();
    if (analysisWorker_) {
        analysisWorker_->RequestStop();
        analysisWorker_->Join();
    }
    if (removalWorker_) {
        removalWorker_->RequestStop();
        removalWorker_->Join();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!endRequested_) {
        endRequested_ = true;
        StopWorkers();
        QCoreApplication::quit();
    }
    event->accept();
}

void TForm1::ExitButtonClick() { RequestEnd(); }

void TForm1::CloseButtionClick() { RequestEnd(); }

}  // namespace cw
