#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/CookieSession.h"
#include "gui/DesktopServices.h"
#include "gui/MessageBoxes.h"
#include "inventory/StoreDiscovery.h"
#include "platform/HttpClient.h"
#include "platform/ProcessList.h"
#include "platform/Settings.h"
#include "removal/BackupCatalog.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace cw {

class BrowserTabRow;
class ClickableLabel;
class CookieGrid;
class FocusMark;
class KeepAndRestore;
class PhaseFlow;
class PictureButton;
class UpdateChecker;
class WindowDrag;

// What the main window is built with; main.cpp hands the real services, tests their fakes.
struct MainWindowServices {
    Settings config;
    MessageBoxes& boxes;
    StoreDiscovery& discovery;
    ProcessList& processes;
    HttpClient& http;  // the main window's client: version check and analysis
    DesktopServices& desktop;
    std::function<std::string()> appVersion;
    // Makes the update dialog's own client.
    std::function<std::unique_ptr<HttpClient>()> makeDialogHttpClient;
    // Where a downloaded installer is written: "update.exe" in the private download folder.
    std::string installerPath;
    // The user's list of sites whose cookies stay, and the folder of the removals' backups.
    std::string keepListPath;
    std::string backupFolder;
    // Both open every backup file, so the window calls them on workers, which ask them to stop when it
    // closes. Tests hand slow ones.
    std::function<std::vector<BackupEntry>(const std::string& folder, const StopAsked& stopAsked)> listBackups =
        [](const std::string& folder, const StopAsked& stopAsked) { return cw::listBackups(folder, stopAsked); };
    std::function<void(const std::string& folder, const StopAsked& stopAsked)> deleteOldBackups =
        [](const std::string& folder, const StopAsked& stopAsked) {
            cw::deleteOldBackups(folder, std::chrono::system_clock::now(), kBackupMaxAge, stopAsked);
        };
};

// The main window: the browser tabs over the cookie grid, and one button for the next phase
// (load, analyse, remove, exit). It builds its controls and wires them to the objects that play its
// roles: the phase flow, the keep list and restores, the update check, the tab row and the grid.
// Its controls carry object names, by which tests find them, and so do its role objects.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

protected:
    // Ending the program and the system closing the window are one path: every worker is stopped
    // at its next safe point and waited for, and the program's event loop ends.
    void closeEvent(QCloseEvent* event) override;

private:
    // MainWindowLayout.cpp: the controls' places, sizes, captions and looks.
    void buildLayout();
    // MainWindowKeyboard.cpp: the focus chain, the focus mark, and what screen readers are told of
    // each control.
    void setUpKeyboardAndReaders();

    // MainWindow.cpp: the role objects, their wiring, start-up and the end.
    void makeRoles();
    void wireControls();
    // Discovers the stores (the tabs name what was found), reads the user's files and checks for a
    // newer version behind the window.
    void start();
    void stopRoles();

    MainWindowServices services_;
    CookieSession session_;

    PictureButton* headerImage_ = nullptr;
    PictureButton* minimizeButton_ = nullptr;
    PictureButton* closeButton_ = nullptr;
    ClickableLabel* contactSupportLink_ = nullptr;
    ClickableLabel* helpLink_ = nullptr;
    ClickableLabel* updateLink_ = nullptr;
    ClickableLabel* restoreLink_ = nullptr;
    QLabel* loadHint_ = nullptr;
    QLabel* loadingNotice_ = nullptr;
    QLabel* analysingNotice_ = nullptr;
    QLabel* removingNotice_ = nullptr;
    QLabel* noCookiesNotice_ = nullptr;
    QTableView* cookieView_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* analyseButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    FocusMark* focusMark_ = nullptr;

    // The roles, children of the window but for the grid, which lives as long as its widgets.
    std::unique_ptr<CookieGrid> grid_;
    BrowserTabRow* tabs_ = nullptr;
    WindowDrag* headerDrag_ = nullptr;
    UpdateChecker* updateChecker_ = nullptr;
    PhaseFlow* phaseFlow_ = nullptr;
    KeepAndRestore* keepAndRestore_ = nullptr;
};

}  // namespace cw
