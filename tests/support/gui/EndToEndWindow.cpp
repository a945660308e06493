#include "EndToEndWindow.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "gui/CookieTableModel.h"
#include "platform/CurlHttpClient.h"
#include "support/TempDir.h"

namespace cw::test {
namespace {

// How long a worker may take to reach its completion step.
constexpr int kStepLimitMs = 30000;

}  // namespace

EndToEndWindow::EndToEndWindow(const ReferenceService* service) {
    harness.mainUsed = &main;
    harness.discoveryUsed = &home.discovery;
    if (service) {
        harness.config = service->makeSettings();
        harness.config.analysisPauseMs = 0;
        http = makeCurlHttpClient(HttpClientRole::MainWindow, harness.config);
        harness.http = http.get();
    }
}

MainWindow& EndToEndWindow::build() {
    MainWindow& f = harness.build();
    f.show();
    if (!QTest::qWaitForWindowExposed(&f)) ADD_FAILURE() << "the main window was never exposed";
    return f;
}

void EndToEndWindow::judgeByTrackerLists(const std::filesystem::path& folder, const std::string& easyPrivacyRules) {
    writeFile(folder / "easyprivacy.txt", "[Adblock Plus 1.1]\n" + easyPrivacyRules);
    writeFile(folder / "easylist.txt", "[Adblock Plus 2.0]\n");
    writeFile(folder / "seed.json", R"({"action_map": {}})");
    harness.config.analysisServiceUrl.clear();
    harness.config.trackerListsFolder = folder.string();
    harness.config.trackerListsCacheFolder.clear();
}

void EndToEndWindow::load() { QTest::mouseClick(test::loadButton(form()), Qt::LeftButton); }

bool EndToEndWindow::analyse() {
    MainWindow& f = form();
    QTest::mouseClick(test::analyseButton(f), Qt::LeftButton);
    return QTest::qWaitFor([&] { return test::removeButton(f)->isVisible() || test::exitButton(f)->isVisible(); },
                           kStepLimitMs);
}

bool EndToEndWindow::remove() {
    MainWindow& f = form();
    QTest::mouseClick(test::removeButton(f), Qt::LeftButton);
    return QTest::qWaitFor([&] { return test::exitButton(f)->isVisible(); }, kStepLimitMs);
}

void EndToEndWindow::clickTab(Browser browser) {
    MainWindow& f = form();
    ClickableLabel* label = browser == Browser::InternetExplorer ? test::ieLabel(f)
                            : browser == Browser::Chrome         ? test::chromeLabel(f)
                                                                 : test::firefoxLabel(f);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
}

std::vector<std::string> EndToEndWindow::gridRows() {
    std::vector<std::string> rows;
    QTableView* grid = test::cookieView(form());
    if (!grid->isVisible() || !grid->model()) return rows;
    const QAbstractItemModel& model = *grid->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        rows.push_back(cells.join('|').toStdString());
    }
    return rows;
}

std::vector<int> EndToEndWindow::gridSeverities() {
    std::vector<int> severities;
    QTableView* grid = test::cookieView(form());
    if (!grid->isVisible() || !grid->model()) return severities;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        severities.push_back(grid->model()->index(row, 0).data(CookieTableModel::severityRole).toInt());
    return severities;
}

QColor EndToEndWindow::rowBackground(int row) { return cellBackground(test::cookieView(form()), row, 0); }

std::vector<std::string> EndToEndWindow::allRecords() {
    CookieTable& table = form().state().cookieTable;
    std::vector<std::string> records;
    for (const auto id : table.allRecords()) {
        const CookieRecord& r = table.record(id);
        records.push_back(r.id + "|" + r.name + "|" + r.domain + "|" + r.path + "|" +
                          std::to_string(static_cast<int>(r.browser())) + "|" +
                          std::to_string(static_cast<int>(r.severity)) + "|" + r.information);
    }
    return records;
}

}  // namespace cw::test
