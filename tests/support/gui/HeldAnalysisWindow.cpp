/*
 * Builds the window over a discovery with one Chrome store and waits for its first request and the
 * load. It then sets the fake client to hold before clicking Analyze, so the analysis stays
 * blocked on its request.
 */
#include "HeldAnalysisWindow.h"

#include <QTest>
#include <string>

namespace cw::test {

bool HeldAnalysisWindow::start(const std::vector<ChromeStoreRow>& rows) {
    harness.useClient(http);
    const std::string store = harness.storeFiles / "Cookies";
    createChromeStore(store, rows);
    harness.discovery.result.stores = {{StoreFormat::Chromium, "Google Chrome", "Default", store}};
    MainWindow& f = harness.build();
    f.show();
    if (!QTest::qWaitForWindowExposed(&f) || !http.waitForRequests(1)) return false;
    if (!loadCookies(f)) return false;
    http.script(FakeHttpClient::hold());
    QTest::mouseClick(analyseButton(f), Qt::LeftButton);
    return true;
}

}  // namespace cw::test
