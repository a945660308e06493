#include "WindowHarness.h"

#include <QApplication>
#include <QTableView>
#include <cstdlib>

#include "gui/Fonts.h"

namespace cw::test {

void ensureQtApplication() {
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "crumbwarden-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    loadProgramFonts();
}

QColor cellBackground(QTableView* grid, int row, int column) {
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return image.pixelColor(cell.left() + 1, cell.center().y());
}

WindowHarness::WindowHarness() {
    ensureQtApplication();
    config.siteBaseUrl = "http://127.0.0.1:9";
    config.analysisServiceUrl = "https://127.0.0.1:9/cookies/";
    config.signaturePrefix = "PREFIX";
    config.signatureSuffix = "SUFFIX";
    config.analysisPauseMs = 0;
    // The window as a Windows build shows it, with an Internet Explorer tab: its discovery names the
    // browser's cookie folder (here one that does not exist, so it adds no cookies). A test of a
    // Linux desktop clears it.
    discovery.result.ieCookieDir = "/nonexistent/INetCookies";
}

MainWindow& WindowHarness::build() {
    auto dialogHttp = makeDialogHttp;
    if (!dialogHttp) dialogHttp = [] { return std::unique_ptr<HttpClient>(std::make_unique<FakeHttpClient>()); };
    auto readAppVersion = [this] { return appVersion; };
    MainWindowServices services{config,         *boxesUsed, *discoveryUsed, processes,    *http,       desktop,
                                readAppVersion, dialogHttp, installerPath,  keepListPath, backupFolder};
    if (listBackups) services.listBackups = listBackups;
    if (deleteOldBackups) services.deleteOldBackups = deleteOldBackups;
    form = std::make_unique<MainWindow>(std::move(services));
    return *form;
}

void WindowHarness::writeIeCookies(const std::vector<IeCookieEntry>& entries) {
    discovery.result.ieCookieDir = storeFiles / "INetCookies";
    writeIeCookieFile(discovery.result.ieCookieDir, "user@cookies[1].txt", entries);
}

void WindowHarness::useClient(FakeHttpClient& client) {
    http = &client;
    client.script(FakeHttpClient::fail("offline"));
}

}  // namespace cw::test
