#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <filesystem>

#include "BrowserStores.h"
#include "QtTestEnvironment.h"
#include "TrackerVerdictsWindowTest.h"

namespace cw {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kFirefoxRows = "select id, name, host, path from moz_cookies order by id";
constexpr const char* kChromeRows =
    "select creation_utc, host_key, name, path from cookies order by creation_utc, host_key";

// The whole flow through the window: load the three browsers' stores, analyse them against the
// reference service, remove the tracking cookies.
class RemovalTest : public test::TrackerVerdictsWindowTest {
protected:
    RemovalTest() : TrackerVerdictsWindowTest(kFirefoxRows, kChromeRows) {}

    void SetUp() override {
        TrackerVerdictsWindowTest::SetUp();
        if (IsSkipped()) return;
        writeFirefoxStore();
        const auto& home = window_->home;
        // The first two share their creation time: only the tracking one may go.
        home.writeChromeStore({{13380000000000100, ".tracker.test", "id", "/", ""},
                               {13380000000000100, ".shop.test", "session", "/", ""},
                               {13380000000000200, "ads.test", "x", "/", ""},
                               {13380000000000300, "news.test", "y", "/", ""}});
        // Two tracking cookies in one file.
        trackerFile_ =
            home.writeIeCookieFile("user@tracker.test[1].txt", {{"u", "1", "tracker.test/"}, {"a", "2", "ads.test/"}});
        home.writeIeCookieFile("user@shop.test[1].txt", {{"login", "3", "shop.test/"}});
    }

    // Loads and analyses; the window then offers the removal.
    MainWindow& loadAndAnalyse() {
        MainWindow& f = TrackerVerdictsWindowTest::loadAndAnalyse();
        EXPECT_TRUE(test::removeButton(f)->isVisible());
        EXPECT_EQ(test::trackingRows(test::shownRows(f)), 6);
        return f;
    }

    // The texts of the boxes shown so far.
    Texts boxTexts() {
        Texts texts;
        for (const auto& box : window_->harness.boxes.shownBoxes()) texts.push_back(box.text);
        return texts;
    }

    // Rows the window still shows marked tracking.
    std::size_t trackingRecords() { return test::trackingRows(test::shownRows(window_->form())); }

    std::string trackerFile_;
};

TEST_F(RemovalTest, LeavesExactlyTheCookiesThatWereNotTracking) {
    MainWindow& f = loadAndAnalyse();
    ASSERT_TRUE(window_->remove());

    EXPECT_EQ(boxTexts(), Texts{"Removed 6 tracking cookies."});
    EXPECT_EQ(firefoxRows(), (Texts{"1|sid|.shop.test|/", "4|pref|news.test|/"}));
    EXPECT_EQ(chromeRows(), (Texts{"13380000000000100|.shop.test|session|/", "13380000000000300|news.test|y|/"}));
    EXPECT_EQ(window_->home.ieCookieFileNames(), Texts{"user@shop.test[1].txt"});
    EXPECT_EQ(test::integrityCheck(window_->home.firefoxStorePath()), "ok");
    EXPECT_EQ(test::integrityCheck(window_->home.chromeStorePath()), "ok");

    // Done: Exit in the phase button's place, and the grid shows what is left, by severity.
    EXPECT_TRUE(test::exitButton(f)->isVisible());
    EXPECT_EQ(test::exitButton(f)->pos(), QPoint(16, 428));
    EXPECT_FALSE(test::removeButton(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
    EXPECT_FALSE(test::removingNotice(f)->isVisible());
    EXPECT_EQ(window_->gridRows(), Texts{"shop.test|/|login|Safe cookie"});
    window_->clickTab(Browser::Chrome);
    EXPECT_EQ(window_->gridRows(), (Texts{"shop.test|/|session|Safe cookie", "news.test|/|y|Unknown"}));
    window_->clickTab(Browser::Firefox);
    EXPECT_EQ(window_->gridRows(), (Texts{"shop.test|/|sid|Safe cookie", "news.test|/|pref|Unknown"}));
    EXPECT_EQ(test::shownRows(f).size(), 5u);
    EXPECT_EQ(trackingRecords(), 0u);
}

TEST_F(RemovalTest, TwoTrackingCookiesOfOneFileBothLeaveWithTheFile) {
    loadAndAnalyse();
    ASSERT_TRUE(window_->remove());

    EXPECT_FALSE(std::filesystem::exists(trackerFile_));
    window_->clickTab(Browser::InternetExplorer);
    EXPECT_EQ(window_->gridRows(), Texts{"shop.test|/|login|Safe cookie"}) << "none of the file's cookies is shown";
    EXPECT_EQ(boxTexts(), Texts{"Removed 6 tracking cookies."});
}

TEST_F(RemovalTest, AChromeCookieSharingItsCreationTimeWithASafeOneGoesAlone) {
    loadAndAnalyse();
    ASSERT_TRUE(window_->remove());

    EXPECT_EQ(test::SqliteFile(window_->home.chromeStorePath())
                  .rows("select host_key, name from cookies where creation_utc = 13380000000000100"),
              Texts{".shop.test|session"});
    EXPECT_EQ(boxTexts(), Texts{"Removed 6 tracking cookies."});
}

// A browser that started after the guard holds its store locked: the run stops at that store with
// the engine's error, the rest stays as it was, and the window still finishes.
struct LockedCase {
    const char* name;
    Browser locked;
    Texts firefoxAfter;
    Texts chromeAfter;
    bool trackerFileAfter;
    std::size_t trackingRecordsAfter;
};

class LockedStoreTest : public RemovalTest, public testing::WithParamInterface<LockedCase> {};

TEST_P(LockedStoreTest, StopsTheRunWithTheErrorAndChangesNothingElse) {
    const LockedCase& c = GetParam();
    MainWindow& f = loadAndAnalyse();
    const Texts firefoxBefore = firefoxRows();
    const Texts chromeBefore = chromeRows();
    {
        test::SqliteFile browser(c.locked == Browser::Firefox ? window_->home.firefoxStorePath()
                                                              : window_->home.chromeStorePath());
        browser.exec("BEGIN EXCLUSIVE");
        ASSERT_TRUE(window_->remove());
    }

    const auto boxes = window_->harness.boxes.shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "SQLite Error 5 - database is locked. No cookie was removed; 6 tracking cookies were left in place and "
              "stay listed.");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(firefoxRows(), c.firefoxAfter.empty() ? firefoxBefore : c.firefoxAfter);
    EXPECT_EQ(chromeRows(), c.chromeAfter.empty() ? chromeBefore : c.chromeAfter);
    EXPECT_EQ(std::filesystem::exists(trackerFile_), c.trackerFileAfter);
    EXPECT_EQ(trackingRecords(), c.trackingRecordsAfter);
    EXPECT_EQ(test::integrityCheck(window_->home.firefoxStorePath()), "ok");
    EXPECT_EQ(test::integrityCheck(window_->home.chromeStorePath()), "ok");
    EXPECT_TRUE(test::exitButton(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
}

// Firefox's cookies come first in the table, then Chrome's, then the cookie files.
INSTANTIATE_TEST_SUITE_P(Stores, LockedStoreTest,
                         testing::Values(LockedCase{"Firefox", Browser::Firefox, {}, {}, true, 6},
                                         // A locked Chrome store (rollback journal) cannot be read for the backup
                                         // either, so the run stops before its first deletion, in any store.
                                         LockedCase{"Chrome", Browser::Chrome, {}, {}, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
