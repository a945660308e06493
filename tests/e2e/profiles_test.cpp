/*
 * Builds a Linux home with a Chromium and a Brave profile, which share the Chrome tab, and two
 * Firefox profiles listed in profiles.ini. A LinuxStoreDiscovery over that home is handed to the
 * window's harness. Each store shares a row key with its sibling of the same format: creation time
 * 100 for the Chrome format, id 1 for Firefox. A removal therefore has to delete the matching row
 * in its own store only. The first test checks the tab labels, which tab is selected and the
 * profile named in each row's tooltip. The second checks that each store keeps just its
 * non-tracking row and still passes an integrity check.
 */
#include <gtest/gtest.h>

#include <QTableView>
#include <filesystem>
#include <memory>

#include "BrowserStores.h"
#include "QtTestEnvironment.h"
#include "TrackerVerdictsWindowTest.h"
#include "inventory/linux/LinuxStoreDiscovery.h"
#include "support/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Store contents come back as "key|host" rows, as in "2|shop.test".
constexpr const char* kFirefoxRows = "select id, host from moz_cookies order by id";
constexpr const char* kChromeRows = "select creation_utc, host_key from cookies order by creation_utc";

// A Linux home with a Chromium and a Brave profile and two Firefox profiles, their rows sharing
// keys across the profiles, loaded, analysed and cleaned through the window.
class ProfilesTest : public test::TrackerVerdictsWindowTest {
protected:
    void SetUp() override {
        TrackerVerdictsWindowTest::SetUp();
        if (IsSkipped()) return;
        // discovery_ owns the object, and the harness gets only a pointer, so the object lives as
        // long as the fixture.
        discovery_ = std::make_unique<LinuxStoreDiscovery>(home_.path().string(), "");
        window_->harness.discoveryUsed = discovery_.get();

        fs::create_directories(home_ / ".config/chromium/Default");
        fs::create_directories(home_ / ".config/BraveSoftware/Brave-Browser/Profile 1");
        fs::create_directories(home_ / ".mozilla/firefox/a.default");
        fs::create_directories(home_ / ".mozilla/firefox/b.work");
        // The Firefox tooltips below read "default" and "work", which are the Name entries here,
        // not the folder names.
        test::writeFile(home_ / ".mozilla/firefox/profiles.ini",
                        "[Profile0]\nName=default\nPath=a.default\nDefault=1\n\n[Profile1]\nName=work\nPath=b.work\n");
        // The same keys in both profiles of each format: only the own store's row may go.
        test::createChromeStore(chromium_, {{100, ".tracker.test", "id", "/", ""}, {200, "shop.test", "s", "/", ""}});
        test::createChromeStore(brave_, {{100, ".tracker.test", "id", "/", ""}, {300, "news.test", "n", "/", ""}});
        test::createFirefoxStore(firefoxDefault_, {{1, "a", "ads.test", "/"}, {2, "b", "shop.test", "/"}});
        test::createFirefoxStore(firefoxWork_, {{1, "a", "ads.test", "/"}, {3, "c", "news.test", "/"}});
    }

    // Each row of the grid with its tooltip: "Domain|tooltip".
    Texts gridOwners(MainWindow& f) {
        // The rows come from the current tab's view, column 0, display text then tooltip.
        Texts rows;
        const auto* model = test::cookieView(f)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.push_back(model->index(row, 0).data().toString().toStdString() + "|" +
                           model->index(row, 0).data(Qt::ToolTipRole).toString().toStdString());
        return rows;
    }

    // home_ is declared before the paths, so it is built before they are initialised from it.
    test::TempDir home_;
    const std::string chromium_ = home_ / ".config/chromium/Default/Cookies";
    const std::string brave_ = home_ / ".config/BraveSoftware/Brave-Browser/Profile 1/Cookies";
    const std::string firefoxDefault_ = home_ / ".mozilla/firefox/a.default/cookies.sqlite";
    const std::string firefoxWork_ = home_ / ".mozilla/firefox/b.work/cookies.sqlite";
    std::unique_ptr<LinuxStoreDiscovery> discovery_;
};

// Every store found shows its rows under its own browser and profile.
TEST_F(ProfilesTest, StartFindsEveryStoreAndLoadingShowsTheFirstTabWithCookies) {
    MainWindow& f = window_->build();
    // Finding every store raises no box.
    EXPECT_TRUE(window_->harness.boxes.shownBoxes().empty());
    // Two browsers share the Chrome tab, one holds the Firefox tab.
    EXPECT_EQ(test::chromeLabel(f)->text().toStdString(), "Google Chrome");
    EXPECT_EQ(test::firefoxLabel(f)->text().toStdString(), "Firefox");
    EXPECT_TRUE(test::chromeTab(f)->isEnabled());
    EXPECT_TRUE(test::firefoxTab(f)->isEnabled());

    ASSERT_TRUE(window_->load());
    // No Internet Explorer folder here: the Chrome tab comes first.
    EXPECT_EQ(test::selectedBrowser(f), Browser::Chrome);
    EXPECT_TRUE(test::chromeBrowserTab(f)->isSelected());
    EXPECT_FALSE(test::ieBrowserTab(f)->isSelected());
    // Chromium's rows come before Brave's, and each row keeps its own store's owner even when
    // domains repeat.
    EXPECT_EQ(gridOwners(f), (Texts{"tracker.test|Chromium \u2014 Default", "shop.test|Chromium \u2014 Default",
                                    "tracker.test|Brave \u2014 Profile 1", "news.test|Brave \u2014 Profile 1"}));
    window_->clickTab(Browser::Firefox);
    EXPECT_EQ(gridOwners(f), (Texts{"ads.test|Firefox \u2014 default", "shop.test|Firefox \u2014 default",
                                    "ads.test|Firefox \u2014 work", "news.test|Firefox \u2014 work"}));
}

TEST_F(ProfilesTest, RemovalLeavesEveryProfilesNonTrackingRows) {
    MainWindow& f = window_->build();
    ASSERT_TRUE(window_->load());
    // On failure the message gives the reference service's log.
    ASSERT_TRUE(window_->analyse()) << "log: " << service_->logPath();
    // The four tracking rows are .tracker.test in both Chrome-format stores and ads.test in both
    // Firefox stores.
    EXPECT_EQ(test::trackingRows(test::shownRows(f)), 4);
    ASSERT_TRUE(window_->remove());

    EXPECT_EQ(window_->harness.boxes.shownBoxes().size(), 1u);
    EXPECT_EQ(window_->harness.boxes.shownBoxes().front().text, "Removed 4 tracking cookies.");
    // Only key 200 is left in Chromium's store, although Brave held a row with the same key 100.
    EXPECT_EQ(test::SqliteFile(chromium_).rows(kChromeRows), Texts{"200|shop.test"});
    EXPECT_EQ(test::SqliteFile(brave_).rows(kChromeRows), Texts{"300|news.test"});
    EXPECT_EQ(test::SqliteFile(firefoxDefault_).rows(kFirefoxRows), Texts{"2|shop.test"});
    EXPECT_EQ(test::SqliteFile(firefoxWork_).rows(kFirefoxRows), Texts{"3|news.test"});
    for (const auto& store : {chromium_, brave_, firefoxDefault_, firefoxWork_})
        EXPECT_EQ(test::integrityCheck(store), "ok") << store;
    // The Chrome tab is still shown and lists the two rows left, with their verdicts.
    EXPECT_EQ(window_->gridRows(), (Texts{"shop.test|/|s|Safe cookie", "news.test|/|n|Unknown"}));
}

}  // namespace
}  // namespace cw
