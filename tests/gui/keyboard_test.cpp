#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "TempDir.h"
#include "WindowHarness.h"
#include "gui/CookieTableModel.h"
#include "gui/FocusMark.h"
#include "support/BrowserStores.h"

namespace cw {
namespace {

using test::WindowHarness;
using Names = std::vector<std::string>;

// The window over a Chrome and a Firefox store, each with one cookie; as a Windows build shows it
// (an Internet Explorer folder with a cookie, three tabs) or as a Linux desktop does (two tabs).
class Keyboard : public testing::Test {
protected:
    MainWindow& build(bool ieFolder) {
        if (ieFolder)
            h_.writeIeCookies({{"n", "a", "ie.test/"}});
        else
            h_.discovery.result.ieCookieDir.clear();
        test::createChromeStore(dir_ / "Cookies", {{1, "ch.test", "n", "/", ""}});
        test::createFirefoxStore(dir_ / "cookies.sqlite", {{1, "n", "fx.test", "/"}});
        h_.discovery.result.stores = {{StoreFormat::Chromium, "Google Chrome", "Default", dir_ / "Cookies"},
                                      {StoreFormat::Firefox, "Mozilla Firefox", "Default", dir_ / "cookies.sqlite"}};
        MainWindow& f = h_.build();
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }

    // Where the focus is after each press of the key, starting from the given control.
    static Names walk(QWidget* from, Qt::Key key, int presses) {
        from->setFocus(Qt::TabFocusReason);
        Names stops;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            stops.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        }
        return stops;
    }

    static FocusMark* mark(const MainWindow& f) { return f.findChild<FocusMark*>("focusMark"); }

    test::TempDir dir_;
    WindowHarness h_;
};

// Tab visits the tab row once, the grid, the phase button shown, the links and the window buttons,
// then comes round again; Shift+Tab goes the same way back.
TEST_F(Keyboard, TabReachesEveryControlOnceInTheWindowsOrder) {
    MainWindow& f = build(true);
    EXPECT_EQ(walk(test::ieLabel(f), Qt::Key_Tab, 8),
              (Names{"loadButton", "restoreLink", "updateLink", "contactSupportLink", "helpLink", "minimizeButton",
                     "closeButton", "ieLabel"}))
        << "before the load the grid is hidden";

    ASSERT_TRUE(test::loadCookies(f));
    EXPECT_EQ(walk(test::ieLabel(f), Qt::Key_Tab, 9),
              (Names{"cookieView", "analyseButton", "restoreLink", "updateLink", "contactSupportLink", "helpLink",
                     "minimizeButton", "closeButton", "ieLabel"}));
    EXPECT_EQ(walk(test::ieLabel(f), Qt::Key_Backtab, 3), (Names{"closeButton", "minimizeButton", "helpLink"}));
    test::firefoxLabel(f)->setFocus(Qt::TabFocusReason);  // a click would not have moved the focus
    QTest::keyClick(test::firefoxLabel(f), Qt::Key_Space);
    EXPECT_EQ(walk(test::closeButton(f), Qt::Key_Tab, 1), Names{"firefoxLabel"}) << "the stop is the selected tab";
}

TEST_F(Keyboard, OnLinuxTheRowStartsWithTheChromiumTab) {
    MainWindow& f = build(false);

    EXPECT_EQ(walk(test::closeButton(f), Qt::Key_Tab, 2), (Names{"chromeLabel", "loadButton"}));
}

// Left and Right choose the tab beside the selected one, wrapping at the ends, and the focus goes
// with the selection; the focus mark surrounds the tab's picture.
TEST_F(Keyboard, ArrowsInTheRowChooseTheNeighbouringTab) {
    MainWindow& f = build(false);
    ASSERT_TRUE(test::loadCookies(f));
    walk(test::closeButton(f), Qt::Key_Tab, 1);
    EXPECT_EQ(mark(f)->marked(), test::chromeTab(f));

    struct Press {
        Qt::Key key;
        Browser shown;
    };
    for (const Press& press : {Press{Qt::Key_Right, Browser::Firefox}, Press{Qt::Key_Right, Browser::Chrome},
                               Press{Qt::Key_Left, Browser::Firefox}}) {
        QTest::keyClick(QApplication::focusWidget(), press.key);
        EXPECT_EQ(test::selectedBrowser(f), press.shown);
        EXPECT_EQ(test::gridModel(f)->shownBrowser(), press.shown);
        const bool firefox = press.shown == Browser::Firefox;
        EXPECT_EQ(QApplication::focusWidget(), firefox ? test::firefoxLabel(f) : test::chromeLabel(f));
        EXPECT_EQ(mark(f)->marked(), firefox ? test::firefoxTab(f) : test::chromeTab(f));
        EXPECT_EQ(test::firefoxBrowserTab(f)->isSelected(), firefox);
    }
}

// From anywhere in the window: Ctrl+Tab and Ctrl+PgDn choose the next tab, Ctrl+Shift+Tab and
// Ctrl+PgUp the previous one; the focus stays where it was.
TEST_F(Keyboard, ShortcutsSwitchTabsFromAnywhere) {
    MainWindow& f = build(true);
    ASSERT_TRUE(test::loadCookies(f));
    test::cookieView(f)->setFocus(Qt::TabFocusReason);
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Browser shown;
    };
    for (const Press& press : {Press{Qt::Key_Tab, Qt::ControlModifier, Browser::Chrome},
                               Press{Qt::Key_Tab, Qt::ControlModifier, Browser::Firefox},
                               Press{Qt::Key_PageDown, Qt::ControlModifier, Browser::InternetExplorer},
                               Press{Qt::Key_PageUp, Qt::ControlModifier, Browser::Firefox},
                               Press{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Browser::Chrome}}) {
        QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
        EXPECT_EQ(test::selectedBrowser(f), press.shown)
            << QKeySequence(press.key | press.modifiers).toString().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), test::cookieView(f));
    }
}

// The keys follow the mouse's rules: a tab the mouse cannot choose is passed over, and while a
// worker runs no tab is chosen.
TEST_F(Keyboard, KeysPassOverTabsTheMouseCannotChoose) {
    test::FakeHttpClient http;  // outlives the window
    WindowHarness h;
    h.useClient(http);
    test::createFirefoxStore(dir_ / "cookies.sqlite", {{1, "n", "fx.test", "/"}});
    h.discovery.result.stores = {{StoreFormat::Firefox, "Mozilla Firefox", "Default", dir_ / "cookies.sqlite"}};
    MainWindow& f = h.build();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(http.waitForRequests(1));
    QTest::keyClick(test::loadButton(f), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(test::firefoxBrowserTab(f)->isSelected()) << "Chrome was not found: its tab is passed over";
    QTest::keyClick(test::loadButton(f), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(test::ieBrowserTab(f)->isSelected());

    ASSERT_TRUE(test::loadCookies(f));
    http.script(test::FakeHttpClient::hold());  // the analysis runs until released
    QTest::mouseClick(test::analyseButton(f), Qt::LeftButton);
    ASSERT_TRUE(test::analysingNotice(f)->isVisible());
    QTest::keyClick(test::cookieView(f), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(test::ieBrowserTab(f)->isSelected());
    const Names stop = walk(test::closeButton(f), Qt::Key_Tab, 1);
    EXPECT_NE(stop, Names{"ieLabel"}) << "the row is no stop then";
    EXPECT_NE(stop, Names{"firefoxLabel"}) << "the row is no stop then";
    http.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::exitButton(f)->isVisible(); }));
}

// Enter and Space click the focused picture button, link or tab, as the mouse does.
TEST_F(Keyboard, EnterAndSpaceClickTheFocusedControl) {
    h_.config.siteBaseUrl = "http://site.test";
    MainWindow& f = build(true);
    test::helpLink(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(test::helpLink(f), Qt::Key_Return);
    test::contactSupportLink(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(test::contactSupportLink(f), Qt::Key_Space);
    EXPECT_EQ(h_.desktop.openedUrls, (Names{"http://site.test/help/", "http://site.test/support/"}));

    test::ieLabel(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(test::firefoxLabel(f), Qt::Key_Enter);  // a label the row does not stop at still clicks
    EXPECT_EQ(test::selectedBrowser(f), Browser::Firefox);

    test::minimizeButton(f)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(test::minimizeButton(f), Qt::Key_Space);
    EXPECT_TRUE(f.isMinimized());
}

// The mark shows where the keyboard moved the focus, and goes when the mouse takes it.
TEST_F(Keyboard, TheFocusMarkFollowsTheKeyboardNotTheMouse) {
    MainWindow& f = build(true);
    ASSERT_TRUE(test::loadCookies(f));
    EXPECT_NE(QApplication::focusWidget(), test::loadButton(f));
    EXPECT_EQ(mark(f)->marked(), nullptr) << "the clicked button hid and handed its focus on";
    EXPECT_EQ(walk(test::closeButton(f), Qt::Key_Tab, 3), (Names{"ieLabel", "cookieView", "analyseButton"}));
    EXPECT_EQ(mark(f)->marked(), test::analyseButton(f));
    EXPECT_TRUE(mark(f)->geometry().contains(test::analyseButton(f)->geometry().adjusted(-3, -3, 3, 3)));
    EXPECT_TRUE(mark(f)->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(test::cookieView(f)->viewport(), Qt::LeftButton);
    EXPECT_EQ(mark(f)->marked(), nullptr);
}

// Once the restore dialog closes the keyboard is the window's again, as a window manager would hand it
// back; where none runs, nobody else does.
TEST_F(Keyboard, TheWindowTakesTheKeyboardBackFromItsRestoreDialog) {
    MainWindow& f = build(false);
    QTest::mouseClick(f.findChild<QWidget*>("restoreLink"), Qt::LeftButton);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = f.findChild<QDialog*>()) && dialog->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));

    QTest::keyClick(dialog, Qt::Key_Escape);

    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }))
        << "the keyboard stayed with the closed dialog";
}

}  // namespace
}  // namespace cw
