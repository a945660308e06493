#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BrowserStores.h"
#include "HeadlessWeston.h"
#include "TempDir.h"
#include "WindowHarness.h"
#include "gui/Fonts.h"
#include "inventory/linux/LinuxStoreDiscovery.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Under a Wayland compositor (weston, headless) the window starts, loads a Linux home with a
// Chromium and a Firefox profile, takes a drag on its header, and ends the program's event loop cleanly through its
// close button. Skipped, with weston's own words, where no headless weston can start.
TEST(WaylandSession, TheWindowStartsLoadsAHomeAndEndsCleanly) {
    test::TempDir runtime;
    test::HeadlessWeston weston(runtime.path());
    if (!weston.ready()) GTEST_SKIP() << "no headless Wayland compositor here:\n" << weston.log();

    setenv("XDG_RUNTIME_DIR", weston.runtimeDir().c_str(), 1);
    setenv("WAYLAND_DISPLAY", weston.socketName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    // The window draws with the raster engine. With no EGL vendor, Mesa's driver is not loaded and
    // then unloaded during the run, which leaves the leak checker an allocation of no known library.
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
    int argc = 1;
    char name[] = "crumbwarden-wayland-test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    loadProgramFonts();

    test::TempDir home;
    fs::create_directories(home / ".config/chromium/Default");
    fs::create_directories(home / ".mozilla/firefox/a.default");
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[Profile0]\nName=default\nPath=a.default\nDefault=1\n");
    test::createChromeStore(home / ".config/chromium/Default/Cookies", {{100, ".tracker.test", "id", "/", ""}});
    test::createFirefoxStore(home / ".mozilla/firefox/a.default/cookies.sqlite",
                             {{1, "a", "ads.test", "/"}, {2, "b", "shop.test", "/"}});
    LinuxStoreDiscovery discovery(home.path().string(), "");

    test::WindowHarness h;
    h.discoveryUsed = &discovery;
    MainWindow& f = h.build();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(test::ieTab(f)->isVisible()) << "Linux has no Internet Explorer";

    ASSERT_TRUE(test::loadCookies(f));
    ASSERT_TRUE(test::cookieView(f)->isVisible());
    EXPECT_EQ(test::cookieView(f)->model()->rowCount(), 1) << "Chromium's cookie";
    QTest::mouseClick(test::firefoxLabel(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(test::cookieView(f)->model()->rowCount(), 2);

    // A made-up press carries no input serial of the compositor's, which then refuses the system
    // move; the manual fallback runs and the drag ends with the release.
    h.desktop.cursor = {400, 300};
    QTest::mousePress(test::headerImage(f), Qt::LeftButton, {}, QPoint(200, 30));
    EXPECT_TRUE(test::headerDrag(f)->active());
    h.desktop.cursor = {450, 330};
    QTest::mouseRelease(test::headerImage(f), Qt::LeftButton, {}, QPoint(250, 60));
    EXPECT_FALSE(test::headerDrag(f)->active());

    QTimer::singleShot(0, &f, [&] { QTest::mouseClick(test::closeButton(f), Qt::LeftButton, {}, QPoint(5, 5)); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(f.isVisible());
    h.form.reset();
}

}  // namespace
}  // namespace cw
