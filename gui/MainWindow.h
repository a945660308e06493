#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/BrowserTab.h"
#include "gui/ClickableLabel.h"
#include "gui/DesktopServices.h"
#include "gui/MainWindowState.h"
#include "gui/PictureButton.h"
#include "gui/WindowDrag.h"
#include "inventory/StoreDiscovery.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessList.h"
#include "platform/Settings.h"
#include "platform/Worker.h"
#include "removal/BackupCatalog.h"
#include "removal/KeepList.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace cw {

class CookieTableModel;
class FocusMark;
class TabRowKeys;
class AnalysisWorker;
struct AnalysisResult;
class RemovalWorker;
struct RemovalResult;
struct RestoredRow;
class RestoreWorker;
class RestoreDialog;
class UpdateChecker;

// What the main window is built with; main.cpp hands the real services, tests their fakes.
struct MainWindowServices {
    Settings config;
    MainThread& main;
    MessageBoxes& boxes;
    StoreDiscovery& discovery;
    ProcessList& processes;
    HttpClient& http;  // the main window's client: version check and analysis worker
    DesktopServices& desktop;
    std::function<std::string()> appVersion;
    // Makes the update dialog's own client.
    std::function<std::unique_ptr<HttpClient>()> makeDialogHttpClient;
    // Where a downloaded installer is written: "update.exe" in the private download folder.
    std::string installerPath;
    // The user's list of sites whose cookies stay, and the folder of the removals' backups.
    std::string keepListPath;
    std::string backupFolder;
    // Both open every backup file, so the window calls them on workers, which ask them to stop when
    // it closes. Tests hand slow ones.
    std::function<std::vector<BackupEntry>(const std::string& folder, const StopAsked& stopAsked)> listBackups =
        [](const std::string& folder, const StopAsked& stopAsked) { return cw::listBackups(folder, stopAsked); };
    std::function<void(const std::string& folder, const StopAsked& stopAsked)> deleteOldBackups =
        [](const std::string& folder, const StopAsked& stopAsked) {
            cw::deleteOldBackups(folder, std::chrono::system_clock::now(), kBackupMaxAge, stopAsked);
        };
};

// The main window: the browser tabs over the cookie grid, and one button for the next phase
// (load, analyse, remove, exit). Its controls carry object names, by which tests find them.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // The grid's data source.
    const CookieTableModel* dataSource() const { return dataSource_; }
    // True once the program has been told to end.
    bool endRequested() const { return ending(); }
    // True while the window is dragged by its header.
    bool headerDragActive() const { return headerDrag_.active(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a handler; an exception leaving it is shown in the standard error box.
    void guarded(const std::function<void()>& handler);
    // Runs the handler, guarded, on each of the sender's signals.
    template <typename Sender, typename Signal>
    void onSignal(Sender* sender, Signal signal, std::function<void()> handler) {
        connect(sender, signal, this, [this, handler = std::move(handler)] { guarded(handler); });
    }

    // MainWindow.cpp: start-up and the end of the program.
    void start();
    void loadUserFiles();
    // Deletes the backups older than 30 days on a worker, so that a slow folder never holds the window
    // back.
    void startBackupPruning();
    void requestEnd();
    void stopWorkers();
    // True once the program has been told to end: by the user, or by an update that installs.
    bool ending() const;

    // MainWindowLayout.cpp
    void buildLayout();

    // MainWindowKeyboard.cpp: the focus chain, the focus mark, the tab row's keys, and what screen
    // readers are told of each control.
    void setUpKeyboardAndReaders();

    // MainWindowWorkflow.cpp: the three phases, their progress and their completion.
    void connectPhaseButtons();
    void onLoadClicked();
    void onAnalyseClicked();
    void onRemoveClicked();
    void onAnalysisFinished(const AnalysisResult& result);
    void onRemovalFinished(const RemovalResult& result);
    bool checkRunningBrowsers();
    // Shows the current browser's records in the grid: after the load and after each worker.
    void bindBrowserView();
    // Before a worker starts: the grid's source leaves the table, the phase's notice and the bar show, and
    // nothing that could change the table stays clickable.
    void detachForWorker(QLabel* notice, QPushButton* phaseButton);
    void showGridOrEmptyNotice();
    // Hides or disables the phase button pressed (leave does which), noting whether it had the focus
    // that Qt then hands on to the next control.
    void leavePhaseButton(QPushButton* pressed, const std::function<void()>& leave);
    // Shows the next phase's button in the place of the last one; the focus the last one handed on
    // comes to it, so that a keyboard user goes on with the same key.
    void showNextPhaseButton(QPushButton* next, const QWidget* last);
    void setProgressPosition(std::size_t done, std::size_t total);

    // MainWindowKeep.cpp: the keep list's menu on the grid, the restore dialog, and restores.
    void connectKeepAndRestore();
    // Offers to keep, or stop keeping, the site of the grid's row at a point of its viewport.
    void onGridMenuRequested(QPoint viewportPos);
    // Edits the keep list and writes it through at once, then shows the rows anew; only between
    // phases.
    void changeKeepList(const std::function<void(KeepList&)>& edit);
    // Reads the keep list for a removal about to start; false when the user chose not to go on.
    bool readKeepListForRemoval();
    // Marks the rows of the kept sites and shows them so.
    void showKeptRecords();
    void markKeptRecords();
    // Reads the backups on a worker; the dialog opens once they are read. A click while they are
    // read is not taken.
    void onRestoreLinkClicked();
    void openRestoreDialog(const std::vector<BackupEntry>& backups);
    // Restores a backup on a worker: the guard first, then the cookies, then the end box.
    void startRestore(const std::string& backupPath);
    // The rows that came back join the loaded table as not analysed, and the grid shows them.
    void onRestoreFinished(const std::vector<RestoredRow>& rows);
    // True while a phase's guard box is open or a worker runs: the stores and the table are busy.
    bool busy() const { return phaseHandlerRunning_ || workerRunning_; }
    // True once "Get Cookie Lists" has read the stores: its grid is the first to show a browser.
    bool tableLoaded() const;

    // MainWindowTabs.cpp
    void connectBrowserTabs();
    // Without an Internet Explorer cookie folder its tab is not shown and the others move up to
    // the row's start; the first tab shown is selected.
    void placeBrowserTabs(bool ieFolderFound);
    // Names the Chrome and Firefox tabs after the one browser of their format found, and disables a
    // tab none of whose stores was found.
    void labelBrowserTabs();
    void selectFirstTabWithCookies();
    void onTabSelectRequested(const BrowserTab* tab);
    void onBrowserChosen(const BrowserTab* tab);
    void viewSwitch(Browser browser);
    // What starting a worker and its completion do to the browser tabs.
    void disableBrowserTabs();
    void enableBrowserTabs();

    // MainWindowControls.cpp: the frameless window's header, its buttons and the links.
    void connectWindowControls();
    void onHelpClicked();
    void onContactSupportClicked();

    MainWindowServices services_;
    MainWindowState state_;

    BrowserTab* ieBrowserTab_ = nullptr;
    BrowserTab* chromeBrowserTab_ = nullptr;
    BrowserTab* firefoxBrowserTab_ = nullptr;
    // The three tabs in their order on the window.
    std::array<BrowserTab*, 3> browserTabs() const { return {ieBrowserTab_, chromeBrowserTab_, firefoxBrowserTab_}; }
    // The tabs the window shows, in their order.
    std::vector<BrowserTab*> shownBrowserTabs() const;
    PictureButton* tabFiller_ = nullptr;
    PictureButton* headerImage_ = nullptr;
    PictureButton* minimizeButton_ = nullptr;
    PictureButton* closeButton_ = nullptr;
    ClickableLabel* contactSupportLink_ = nullptr;
    ClickableLabel* helpLink_ = nullptr;
    ClickableLabel* updateLink_ = nullptr;
    ClickableLabel* restoreLink_ = nullptr;
    QLabel* loadHint_ = nullptr;
    QLabel* analysingNotice_ = nullptr;
    QLabel* removingNotice_ = nullptr;
    QLabel* noCookiesNotice_ = nullptr;
    QTableView* cookieView_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* analyseButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    TabRowKeys* tabRowKeys_ = nullptr;
    FocusMark* focusMark_ = nullptr;

    WindowDrag headerDrag_{*this, [this] { return services_.desktop.cursorPos(); }};

    CookieTableModel* dataSource_ = nullptr;
    std::unique_ptr<AnalysisWorker> analysisWorker_;
    std::unique_ptr<RemovalWorker> removalWorker_;
    std::unique_ptr<RestoreWorker> restoreWorker_;
    // While open; it goes by itself when closed, and with the window's children, after the members.
    QPointer<RestoreDialog> restoreDialog_;
    bool phaseHandlerRunning_ = false;     // a phase button's guard box is open
    bool workerRunning_ = false;           // from a worker's start to its finishing step
    bool phaseFocusHandedOn_ = false;      // the phase button pressed had the focus
    QPointer<QWidget> phaseFocusTakenBy_;  // the control Qt handed it to
    bool endRequested_ = false;
    UpdateChecker* updateChecker_ = nullptr;
    // Last: stopped and joined before the members their bodies read.
    WorkerThread backupPruning_;
    std::unique_ptr<WorkerThread> backupListing_;
    bool backupListingRunning_ = false;
};

}  // namespace cw
