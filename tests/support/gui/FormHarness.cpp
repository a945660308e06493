/*
 * Sets up Qt for tests and builds the form over the harness's fakes. The constructor makes sure a
 * QApplication exists and fills in settings aimed at loopback port 9. Build gathers the fakes, the
 * version callbacks and the dialog client factory into the services the form is made from.
 */
#include "FormHarness.h"

#include <QApplication>
#include <QTableView>
#include <cstdlib>

#include "app/Fonts.h"

namespace cw::test {

void EnsureQtApplication() {
    if (QApplication::instance()) return;
    // The last argument, 0, keeps a platform already set in the environment, so a run can still
    // choose a visible one.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // These are static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "crumbwarden-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    LoadProgramFonts();
}

QColor CellBackground(QTableView* grid, int row, int column) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // One pixel in from the left edge at mid height stays clear of the cell's text.
    return image.pixelColor(cell.left() + 1, cell.center().y());
}

FormHarness::FormHarness() {
    EnsureQtApplication();
    Config.SiteBaseUrl = "http://127.0.0.1:9";
    Config.AnalysisServiceUrl = "https://127.0.0.1:9/cookies/";
    Config.SignaturePrefix = "PREFIX";
    Config.SignatureSuffix = "SUFFIX";
    Config.AnalysisPauseMs = 0;
}

TForm1& FormHarness::Build() {
    // With no factory set, the dialog gets a fresh FakeHttpClient on each call.
    auto makeDialogHttp = MakeDialogHttp;
    if (!makeDialogHttp)
        makeDialogHttp = [] { return std::unique_ptr<HttpClient>(std::make_unique<FakeHttpClient>()); };
    // Both lambdas capture this and read OsMajor and AppVersion only when called, so values
    // changed after Build still reach the form.
    auto readOsVersion = [this] { return OsVersionInfo{OsMajor, 1, 0}; };
    auto getAppVersion = [this] { return AppVersion; };
    Form = std::make_unique<TForm1>(MainFormServices{Config, *MainUsed, *BoxesUsed, *DiscoveryUsed, Processes, *Http,
                                                     Desktop, readOsVersion, getAppVersion, makeDialogHttp,
                                                     InstallerPath});
    return *Form;
}

}  // namespace cw::test
