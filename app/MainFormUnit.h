#pragma once

#include <QModelIndex>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/DesktopServices.h"
#include "app/JvImage.h"
#include "app/MainFormState.h"
#include "app/TLabel.h"
#include "inventory/Discovery.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessList.h"
#include "platform/Settings.h"

class QFrame;
class QPainter;
class QProgressBar;
class QPushButton;
class QTableView;

namespace cw {

class CookieTableModel;
class CookManager;
class CookManager1;

// What the main window is built with; main.cpp hands the real services, tests their fakes.
struct MainFormServices {
    Settings Config;
    MainThread& Main;
    MessageBoxes& Boxes;
    BrowserDiscovery& Discovery;
    ProcessList& Processes;
    HttpClient& Http;  // the main window's client: version check and analysis worker
    DesktopServices& Desktop;
    std::function<OsVersionInfo()> ReadOsVersion;
    std::function<std::string()> GetAppVersion;
    // Makes the update dialog's own client.
    std::function<std::unique_ptr<HttpClient>()> MakeDialogHttpClient;
    // Where a downloaded installer is written: "update.exe" beside the executable.
    std::string InstallerPath;
};

// The main window.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(MainFormServices services);
    ~TForm1() override;

    MainFormState& State() { return state_; }

    // Controls, named as in the layout.
    QFrame* Background = nullptr;
    JvImage* IeTab = nullptr;
    JvImage* ChTab = nullptr;
    JvImage* FxTab = nullptr;
    JvImage* EmpTab = nullptr;
    JvImage* Separator = nullptr;
    TLabel* IeLabel = nullptr;
    TLabel* ChLabel = nullptr;
    TLabel* FxLabel = nullptr;
    JvImage* JvImage1 = nullptr;
    JvImage* MinButton = nullptr;
    JvImage* CloseButtion = nullptr;
    TLabel* Conact_SupportLabel = nullptr;
    TLabel* HelpLabel = nullptr;
    TLabel* UpdateLabel = nullptr;
    QFrame* BackgroundNotebook = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QTableView* IeGrid = nullptr;
    QProgressBar* JvProgressBar1 = nullptr;
    QFrame* Separator1 = nullptr;
    QPushButton* GetCookieListsButton = nullptr;
    QPushButton* ScanCookiesButton = nullptr;
    QPushButton* RemoveBadCookiesButton = nullptr;
    QPushButton* ExitButton = nullptr;

    // Start-up.
    void FormCreate();

    // Workflow.
    void GetCookieListsButtonClick();
    void ScanCookiesButtonClick();
    void RemoveBadCookiesButtonClick();
    void ExitButtonClick();
    void AnalysisFinished();
    void RemovalFinished();
    void ShowAnalysisProgress();
    void ShowRemovalProgress();
    void DisableBrowserTabs();
    void EnableBrowserTabs();
    void ShowGridOrEmptyNotice();
    bool CheckRunningBrowsers();

    // Browser tabs.
    void IeTabMouseDown();
    void IeTabMouseUp();
    void IeTabMouseEnter();
    void IeTabMouseLeave();
    void IeLabelClick();
    void IeLabelMouseEnter();
    void IeLabelMouseLeave();
    void ChTabMouseDown();
    void ChTabMouseUp();
    void ChTabMouseEnter();
    void ChTabMouseLeave();
    void ChLabelClick();
    void ChLabelMouseEnter();
    void ChLabelMouseLeave();
    void FxTabMouseDown();
    void FxTabMouseUp();
    void FxTabMouseEnter();
    void FxTabMouseLeave();
    void FxLabelClick();
    void FxLabelMouseEnter();
    void FxLabelMouseLeave();

    // The grid's cell painting.
    void IeGridDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);

    // Frameless window and links.
    void JvImage1MouseDown();
    void JvImage1MouseMove();
    void JvImage1MouseUp();
    void MinButtonClick();
    void CloseButtionClick();
    void HelpLabelClick();
    void Conact_SupportLabelClick();

    // Self-update.
    bool IsUpdateAvailable();
    void UpdateLabelClick();
    void RunUpdate();

    // The grid's data source while the grid is bound to the table; null while detached.
    CookieTableModel* DataSource() const { return dataSource_; }
    // True once the program has been told to end.
    bool EndRequested() const { return endRequested_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ConnectHandlers();
    void BindGrid();
    void UnbindGrid();
    // Binds the grid to the current browser's records: after the load and after each worker.
    void BindBrowserView();
    // Before a worker starts: the grid leaves the table, the phase's notice and the bar show, and
    // nothing that could change the table stays clickable.
    void DetachForWorker(QLabel* notice, QPushButton* phaseButton);
    void SetBrowserTabsEnabled(bool enabled);
    void ViewSwitch(const char* filter);
    // The tab handlers' shared steps: select one tab (pictures and flags), choose its browser
    // (code and view), and the enter/leave pictures of a tab image and of its label.
    void SelectTab(JvImage* tab);
    void ChooseBrowser(const char* code, const char* filter);
    static void TabHover(JvImage* tab, bool selected, TPicState otherwise);
    static void LabelHover(JvImage* tab, TPicState state);
    void SetProgressPosition(std::int32_t total);
    void MoveBy(std::int32_t dx, std::int32_t dy);
    void RequestEnd();
    void StopWorkers();
    // Runs a handler; an exception leaving it is shown in the standard error box.
    void Guarded(const std::function<void()>& handler);

    MainFormServices services_;
    MainFormState state_;
    QWidget* client_ = nullptr;
    CookieTableModel* dataSource_ = nullptr;
    std::unique_ptr<CookManager> analysisWorker_;
    std::unique_ptr<CookManager1> removalWorker_;
    bool phaseHandlerRunning_ = false;  // a phase button's guard box is open
    bool endRequested_ = false;
};

}  // namespace cw
