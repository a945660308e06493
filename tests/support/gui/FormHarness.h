#pragma once

#include <QColor>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "FakeMainThread.h"
#include "FakeProcessList.h"
#include "ScriptedMessageBoxes.h"
#include "app/DesktopServices.h"
#include "app/MainFormUnit.h"
#include "inventory/Discovery.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/ProcessList.h"

class QTableView;

namespace cw::test {

// Makes the one QApplication of a GUI test executable (offscreen unless told otherwise).
void EnsureQtApplication();

// The background colour of a grid cell as painted, read beside its left edge, away from the text.
QColor CellBackground(QTableView* grid, int row, int column);

class FixedDiscovery : public BrowserDiscovery {
public:
    DiscoveryResult Result;
    DiscoveryResult Discover(unsigned) override { return Result; }
};

class FakeDesktop : public DesktopServices {
public:
    QPoint Cursor;
    std::vector<std::string> OpenedUrls;
    std::vector<std::string> OpenedFiles;
    QPoint CursorPos() override { return Cursor; }
    void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }
    void OpenFile(const std::string& path) override { OpenedFiles.push_back(path); }
};

// The fakes a main window is built over; change them before Build().
struct FormHarness {
    FormHarness();

    Settings Config;
    FakeMainThread Main;
    MainThread* MainUsed = &Main;  // end-to-end tests hand steps over through the event loop instead
    ScriptedMessageBoxes Boxes;
    MessageBoxes* BoxesUsed = &Boxes;
    FixedDiscovery Discovery;
    BrowserDiscovery* DiscoveryUsed = &Discovery;
    FakeProcessList Processes;   // no browser runs
    FakeHttpClient OfflineHttp;  // every request fails, as with no network
    HttpClient* Http = &OfflineHttp;
    // The update dialog's client; unset: an offline one.
    std::function<std::unique_ptr<HttpClient>()> MakeDialogHttp;
    std::string InstallerPath = "/nonexistent/update.exe";
    FakeDesktop Desktop;
    std::string AppVersion = "1.0.0.0";
    unsigned OsMajor = 6;

    std::unique_ptr<TForm1> Form;
    TForm1& Build();
};

}  // namespace cw::test
