#pragma once

#include <QColor>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShownRows.h"
#include "WindowHarness.h"
#include "platform/HttpClient.h"
#include "support/ReferenceService.h"
#include "support/WindowsBrowserHome.h"

namespace cw::test {

// The main window as the program runs it, driven by clicks: discovery is the Windows one over a
// user's home with fake registry and folders, and, when a reference service is given, the main
// window's client is the real libcurl one trusting the service's CA. The window is shown by build().
class EndToEndWindow {
public:
    explicit EndToEndWindow(const ReferenceService* service = nullptr);

    MainWindow& build();
    // Tracker lists written into folder judge, with no reputation service and nothing over the
    // network: EasyPrivacy holds the given rules, the other lists nothing that matters.
    void judgeByTrackerLists(const std::filesystem::path& folder, const std::string& easyPrivacyRules);
    MainWindow& form() { return *harness.form; }

    // "Get Cookie Lists", then waits for its end; false when it did not come.
    bool load();
    // "Analyze cookies", then waits for the completion step; false when it did not come.
    bool analyse();
    // "Remove bad cookies", then waits for the completion step; false when it did not come.
    bool remove();

    // Clicks a browser's tab label.
    void clickTab(Browser browser);
    // The grid's rows as shown, each "Domain|Path|Name|Information"; empty while the grid is hidden.
    std::vector<std::string> gridRows();
    // The Severity of each row the grid shows.
    std::vector<int> gridSeverities();
    // The background of the grid's row, read beside its first cell's left edge.
    QColor rowBackground(int row);

    WindowsBrowserHome home;
    std::unique_ptr<HttpClient> http;
    WindowHarness harness;  // last: the window goes first
};

}  // namespace cw::test
