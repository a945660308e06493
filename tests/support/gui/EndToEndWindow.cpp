#include "EndToEndWindow.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/CookieTableModel.h"
#include "platform/CurlHttpClient.h"

namespace cw::test {
namespace {

// How long a worker may take to reach its completion step.
constexpr int kStepLimitMs = 30000;

}  // namespace

EndToEndWindow::EndToEndWindow(const ReferenceService* service) {
    Harness.MainUsed = &Main;
    Harness.DiscoveryUsed = &Home.Discovery;
    if (service) {
        Harness.Config = service->MakeSettings();
        Harness.Config.AnalysisPauseMs = 0;
        Http = MakeCurlHttpClient(
            {HttpClientRole::MainWindow, Harness.Config.ExtraCaFile, {}, Harness.Config.ConnectTimeoutMs});
        Harness.Http = Http.get();
    }
}

TForm1& EndToEndWindow::Build() {
    TForm1& f = Harness.Build();
    f.show();
    if (!QTest::qWaitForWindowExposed(&f)) ADD_FAILURE() << "the main window was never exposed";
    return f;
}

void EndToEndWindow::Load() { QTest::mouseClick(Form().GetCookieListsButton, Qt::LeftButton); }

bool EndToEndWindow::Analyse() {
    TForm1& f = Form();
    QTest::mouseClick(f.ScanCookiesButton, Qt::LeftButton);
    return QTest::qWaitFor([&] { return f.RemoveBadCookiesButton->isVisible() || f.ExitButton->isVisible(); },
                           kStepLimitMs);
}

bool EndToEndWindow::Remove() {
    TForm1& f = Form();
    QTest::mouseClick(f.RemoveBadCookiesButton, Qt::LeftButton);
    return QTest::qWaitFor([&] { return f.ExitButton->isVisible(); }, kStepLimitMs);
}

void EndToEndWindow::ClickTab(BrowserCode browser) {
    TForm1& f = Form();
    TLabel* label = browser == IeBrowser ? f.IeLabel : browser == ChromeBrowser ? f.ChLabel : f.FxLabel;
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
}

std::vector<std::string> EndToEndWindow::GridRows() {
    std::vector<std::string> rows;
    QTableView* grid = Form().IeGrid;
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

std::vector<int> EndToEndWindow::GridSeverities() {
    std::vector<int> severities;
    QTableView* grid = Form().IeGrid;
    if (!grid->isVisible() || !grid->model()) return severities;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        severities.push_back(grid->model()->index(row, 0).data(CookieTableModel::SeverityRole).toInt());
    return severities;
}

QColor EndToEndWindow::RowBackground(int row) { return CellBackground(Form().IeGrid, row, 0); }

std::vector<std::string> EndToEndWindow::AllRecords() {
    CookieTable& table = *Form().State().CookieTable;
    const bool filtered = table.Filtered();
    table.SetFiltered(false);
    std::vector<std::string> records;
    for (std::size_t i = 0; i < table.RecordCount(); ++i) {
        const CookieRecord& r = table.ViewRecord(i);
        records.push_back(r.id + "|" + r.Name + "|" + r.Domain + "|" + r.Path + "|" + std::to_string(r.Browser) + "|" +
                          std::to_string(r.Severity) + "|" + r.Information);
    }
    table.SetFiltered(filtered);
    return records;
}

}  // namespace cw::test
