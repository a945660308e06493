#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeMainThread.h"
#include "ScriptedMessageBoxes.h"
#include "app/DesktopServices.h"
#include "app/MainFormUnit.h"
#include "inventory/Discovery.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/ProcessList.h"

namespace cw::test {

// Makes the one QApplication of a GUI test executable (offscreen unless told otherwise).
void EnsureQtApplication();

class FixedDiscovery : public BrowserDiscovery {
public:
    DiscoveryResult Result;
    DiscoveryResult Discover(unsigned) override { return Result; }
};

class FixedProcessList : public ProcessList {
public:
    std::vector<std::string> Names;
    std::vector<std::string> ExecutableFileNames(std::size_t limit) override {
        return {Names.begin(), Names.begin() + static_cast<std::ptrdiff_t>(std::min(limit, Names.size()))};
    }
};

// A client with no network: every request fails as a dead connection would.
class OfflineHttpClient : public HttpClient {
public:
    std::string Get(const std::string& url) override;
    void Get(const std::string& url, std::ostream&, const HttpProgress&, const HttpCancelCheck&) override;
    std::string Post(const std::string& url, const std::string&, const HttpCancelCheck&) override;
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
    FixedProcessList Processes;
    OfflineHttpClient OfflineHttp;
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
