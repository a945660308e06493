#pragma once

#include <QModelIndex>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "gui/ClickableLabel.h"
#include "gui/DesktopServices.h"
#include "gui/MainWindowState.h"
#include "gui/PictureButton.h"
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
class AnalysisWorker;
class RemovalWorker;

// What the main window is built with; main.cpp hands the real services, tests their fakes.
struct MainWindowServices {
    Settings config;
    MainThread& main;
    MessageBoxes& boxes;
    BrowserDiscovery& discovery;
    ProcessList& processes;
    HttpClient& http;  // the main window's client: version check and analysis worker
    DesktopServices& desktop;
    std::function<OsVersionInfo()> readOsVersion;
    std::function<std::string()> appVersion;
    // Makes the update dialog's own client.
    std::function<std::unique_ptr<HttpClient>()> makeDialogHttpClient;
    // Where a downloaded installer is written: "update.exe" beside the executable.
    std::string installerPath;
};

// The main window.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    MainWindowState& state() { return state_; }

    // Controls, named as in the layout.
    QFrame* background = nullptr;
    PictureButton* ieTab = nullptr;
    PictureButton* chTab = nullptr;
    PictureButton* fxTab = nullptr;
    PictureButton* tabFiller = nullptr;
    PictureButton* separator = nullptr;
    ClickableLabel* ieLabel = nullptr;
    ClickableLabel* chLabel = nullptr;
    ClickableLabel* fxLabel = nullptr;
    PictureButton* headerImage = nullptr;
    PictureButton* minimizeButton = nullptr;
    PictureButton* closeButton = nullptr;
    ClickableLabel* contactSupportLink = nullptr;
    ClickableLabel* helpLink = nullptr;
    ClickableLabel* updateLink = nullptr;
    QFrame* gridFrame = nullptr;
    QLabel* loadHint = nullptr;
    QLabel* analysingNotice = nullptr;
    QLabel* removingNotice = nullptr;
    QLabel* noCookiesNotice = nullptr;
    QTableView* cookieView = nullptr;
    QProgressBar* progressBar = nullptr;
    QFrame* accentLine = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* analyseButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* exitButton = nullptr;

    // Start-up.
    void start();

    // Workflow.
    void onLoadClicked();
    void onAnalyseClicked();
    void onRemoveClicked();
    void onExitClicked();
    void analysisFinished();
    void removalFinished();
    void showAnalysisProgress();
    void showRemovalProgress();
    void disableBrowserTabs();
    void enableBrowserTabs();
    void showGridOrEmptyNotice();
    bool checkRunningBrowsers();

    // Browser tabs.
    void ieTabMouseDown();
    void ieTabMouseUp();
    void ieTabMouseEnter();
    void ieTabMouseLeave();
    void ieLabelClick();
    void ieLabelMouseEnter();
    void ieLabelMouseLeave();
    void chTabMouseDown();
    void chTabMouseUp();
    void chTabMouseEnter();
    void chTabMouseLeave();
    void chLabelClick();
    void chLabelMouseEnter();
    void chLabelMouseLeave();
    void fxTabMouseDown();
    void fxTabMouseUp();
    void fxTabMouseEnter();
    void fxTabMouseLeave();
    void fxLabelClick();
    void fxLabelMouseEnter();
    void fxLabelMouseLeave();

    // The grid's cell painting.
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);

    // Frameless window and links.
    void onHeaderPressed();
    void onHeaderDragged();
    void onHeaderReleased();
    void onMinimizeClicked();
    void onCloseClicked();
    void onHelpClicked();
    void onContactSupportClicked();

    // Self-update.
    bool isUpdateAvailable();
    void onUpdateClicked();
    void runUpdate();

    // The grid's data source while the grid is bound to the table; null while detached.
    CookieTableModel* dataSource() const { return dataSource_; }
    // True once the program has been told to end.
    bool endRequested() const { return endRequested_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectHandlers();
    void bindGrid();
    void unbindGrid();
    // Binds the grid to the current browser's records: after the load and after each worker.
    void bindBrowserView();
    // Before a worker starts: the grid leaves the table, the phase's notice and the bar show, and
    // nothing that could change the table stays clickable.
    void detachForWorker(QLabel* notice, QPushButton* phaseButton);
    void setBrowserTabsEnabled(bool enabled);
    void viewSwitch(Browser browser);
    // The tab handlers' shared steps: select one tab (pictures and flags), choose its browser
    // (code and view), and the enter/leave pictures of a tab image and of its label.
    void selectTab(PictureButton* tab);
    void chooseBrowser(const char* code, Browser browser);
    static void tabHover(PictureButton* tab, bool selected, PictureState otherwise);
    static void labelHover(PictureButton* tab, PictureState state);
    void setProgressPosition(std::int32_t total);
    void moveBy(std::int32_t dx, std::int32_t dy);
    void requestEnd();
    void stopWorkers();
    // Runs a handler; an exception leaving it is shown in the standard error box.
    void guarded(const std::function<void()>& handler);

    MainWindowServices services_;
    MainWindowState state_;
    QWidget* client_ = nullptr;
    CookieTableModel* dataSource_ = nullptr;
    std::unique_ptr<AnalysisWorker> analysisWorker_;
    std::unique_ptr<RemovalWorker> removalWorker_;
    bool phaseHandlerRunning_ = false;  // a phase button's guard box is open
    bool endRequested_ = false;
};

}  // namespace cw
