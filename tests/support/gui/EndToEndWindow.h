#pragma once

#include <QColor>
#include <memory>
#include <string>
#include <vector>

#include "FormHarness.h"
#include "app/QtMainThread.h"
#include "platform/HttpClient.h"
#include "support/ReferenceService.h"
#include "support/WindowsBrowserHome.h"

namespace cw::test {

// The main window as the program runs it, driven by clicks: workers hand their steps to the GUI
// thread through the event loop, discovery is the Windows one over a user's home with fake
// registry and folders, and, when a reference service is given, the main window's client is the
// real libcurl one trusting the service's CA. The window is shown by Build().
class EndToEndWindow {
public:
    explicit EndToEndWindow(const ReferenceService* service = nullptr);

    TForm1& Build();
    TForm1& Form() { return *Harness.Form; }

    // "Get Cookie Lists".
    void Load();
    // "Analyze cookies", then waits for the completion step; false when it did not come.
    bool Analyse();
    // "Remove bad cookies", then waits for the completion step; false when it did not come.
    bool Remove();

    // Clicks a browser's tab label.
    void ClickTab(BrowserCode browser);
    // The grid's rows as shown, each "Domain|Path|Name|Information"; empty while the grid is hidden.
    std::vector<std::string> GridRows();
    // The Severity of each row the grid shows.
    std::vector<int> GridSeverities();
    // The background of the grid's row, read beside its first cell's left edge.
    QColor RowBackground(int row);

    // Every record of the table in its current order, filter aside, each
    // "id|Name|Domain|Path|Browser|Severity|Information". Only while no worker runs.
    std::vector<std::string> AllRecords();

    QtMainThread Main;  // outlives the window, which shuts it down when it goes
    WindowsBrowserHome Home;
    std::unique_ptr<HttpClient> Http;
    FormHarness Harness;  // last: the window goes first
};

}  // namespace cw::test
