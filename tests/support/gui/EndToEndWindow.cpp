/*
 * Drives the main window the way the program wires it. The constructor points the harness at the
 * home's discovery and, when given a service, at its settings and a real client. build shows the
 * window, and each step method clicks a button and then polls the window until the next phase's
 * button becomes visible. The grid readers go through the shared row helpers. Call build before
 * any other method, because form() dereferences harness.form.
 */
#include "EndToEndWindow.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/CurlHttpClient.h"
#include "support/TempDir.h"

namespace cw::test {
namespace {

// How long a worker may take to reach its completion step.
constexpr int kStepLimitMs = 30000;

}  // namespace

EndToEndWindow::EndToEndWindow(const ReferenceService* service) {
    harness.discoveryUsed = &home.discovery;
    if (service) {
        harness.config = service->makeSettings();
        // Set after makeSettings, so it overrides whatever pause the service's settings carry.
        harness.config.analysisPauseMs = 0;
        // The client is made from the finished config and owned here, while harness.http only
        // borrows it; the member order keeps http alive until the window built over it is
        // destroyed.
        http = makeCurlHttpClient(HttpClientRole::MainWindow, harness.config);
        harness.http = http.get();
    }
}

MainWindow& EndToEndWindow::build() {
    MainWindow& f = harness.build();
    f.show();
    // A window that is never exposed is recorded as a non-fatal failure, and the window is still
    // returned so the test can go on.
    if (!QTest::qWaitForWindowExposed(&f)) ADD_FAILURE() << "the main window was never exposed";
    return f;
}

void EndToEndWindow::judgeByTrackerLists(const std::filesystem::path& folder, const std::string& easyPrivacyRules) {
    writeFile(folder / "easyprivacy.txt", "[Adblock Plus 1.1]\n" + easyPrivacyRules);
    writeFile(folder / "easylist.txt", "[Adblock Plus 2.0]\n");
    writeFile(folder / "seed.json", R"({"action_map": {}})");
    writeFile(folder / "cookie-names.tsv", "");
    // With the service URL and cache folder cleared, the folder written above is what the settings
    // leave for judging.
    harness.config.analysisServiceUrl.clear();
    harness.config.trackerListsFolder = folder.string();
    harness.config.trackerListsCacheFolder.clear();
}

// The shared load helper waits with QTest's default timeout, not kStepLimitMs.
bool EndToEndWindow::load() { return test::loadCookies(form()); }

bool EndToEndWindow::analyse() {
    MainWindow& f = form();
    QTest::mouseClick(test::analyseButton(f), Qt::LeftButton);
    // The end counts as reached when either the remove button or the exit button becomes visible
    // within kStepLimitMs, that is 30 s.
    return QTest::qWaitFor([&] { return test::removeButton(f)->isVisible() || test::exitButton(f)->isVisible(); },
                           kStepLimitMs);
}

bool EndToEndWindow::remove() {
    MainWindow& f = form();
    QTest::mouseClick(test::removeButton(f), Qt::LeftButton);
    return QTest::qWaitFor([&] { return test::exitButton(f)->isVisible(); }, kStepLimitMs);
}

void EndToEndWindow::clickTab(Browser browser) { test::clickTab(form(), browser); }

std::vector<std::string> EndToEndWindow::gridRows() {
    std::vector<std::string> rows;
    for (const auto& row : gridRowsShown(form())) rows.push_back(row.cells);
    return rows;
}

std::vector<int> EndToEndWindow::gridSeverities() {
    std::vector<int> severities;
    for (const auto& row : gridRowsShown(form())) severities.push_back(row.severity);
    return severities;
}

QColor EndToEndWindow::rowBackground(int row) { return cellBackground(test::cookieView(form()), row, 0); }

}  // namespace cw::test
