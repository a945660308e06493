#pragma once

#include <QColor>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "FakeProcessList.h"
#include "IeCookieFiles.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "WindowControls.h"
#include "gui/DesktopServices.h"
#include "gui/MainWindow.h"
#include "inventory/StoreDiscovery.h"
#include "platform/HttpClient.h"
#include "platform/ProcessList.h"

class QTableView;

namespace cw::test {

// Makes the one QApplication of a GUI test executable (offscreen unless told otherwise).
void ensureQtApplication();

// The background colour of a grid cell as painted, read beside its left edge, away from the text.
QColor cellBackground(QTableView* grid, int row, int column);

class FixedDiscovery : public StoreDiscovery {
public:
    DiscoveryResult result;
    DiscoveryResult discover() override { return result; }
};

class FakeDesktop : public DesktopServices {
public:
    QPoint cursor;
    std::vector<std::string> openedUrls;
    std::vector<std::string> openedFiles;
    QPoint cursorPos() override { return cursor; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void openFile(const std::string& path) override { openedFiles.push_back(path); }
};

// The fakes a main window is built over; change them before build().
struct WindowHarness {
    WindowHarness();

    Settings config;
    ScriptedMessageBoxes boxes;
    MessageBoxes* boxesUsed = &boxes;
    FixedDiscovery discovery;
    StoreDiscovery* discoveryUsed = &discovery;
    FakeProcessList processes;   // no browser runs
    FakeHttpClient offlineHttp;  // every request fails, as with no network
    HttpClient* http = &offlineHttp;
    // The update dialog's client; unset: an offline one.
    std::function<std::unique_ptr<HttpClient>()> makeDialogHttp;
    std::string installerPath = "/nonexistent/update.exe";
    TempDir userFiles;  // the keep list and the backups, never the user's own
    std::string keepListPath = userFiles / "keep.list";
    std::string backupFolder = userFiles / "backups";
    // How the window reads the backups; unset: as the program does.
    std::function<std::vector<BackupEntry>(const std::string& folder, const StopAsked& stopAsked)> listBackups;
    std::function<void(const std::string& folder, const StopAsked& stopAsked)> deleteOldBackups;
    FakeDesktop desktop;
    std::string appVersion = "1.0.0.0";
    TempDir storeFiles;  // the browsers' stores a test writes for the window to load

    // Gives discovery an Internet Explorer cookie folder holding one cookie file of the entries.
    void writeIeCookies(const std::vector<IeCookieEntry>& entries);

    std::unique_ptr<MainWindow> form;
    MainWindow& build();

    // The window's client is the given one, whose first request, the start-up version check, fails;
    // a test then scripts a Hold reply to watch a phase while its worker runs. It outlives the window.
    void useClient(FakeHttpClient& client);
};

}  // namespace cw::test
