#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <filesystem>
#include <memory>

#include "BrowserStores.h"
#include "EndToEndWindow.h"
#include "QtTestEnvironment.h"

namespace cw {
namespace {

using test::ReferenceService;
using Texts = std::vector<std::string>;

constexpr const char* kVerdicts = "tracker.test 2\nads.test 2\nshop.test 1\n";
constexpr const char* kFirefoxRows = "select id, name, host, path from moz_cookies order by id";
constexpr const char* kChromeRows =
    "select creation_utc, host_key, name, path from cookies order by creation_utc, host_key";

// The whole flow through the window: load the three browsers' stores, analyse them against the
// reference service, remove the tracking cookies.
class RemovalTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ReferenceService::Available()) GTEST_SKIP() << "built without the reference service";
        test::ReferenceServiceOptions options;
        options.verdicts = kVerdicts;
        service = std::make_unique<ReferenceService>(options);
        window = std::make_unique<test::EndToEndWindow>(service.get());
        const auto& home = window->Home;
        home.WriteFirefoxStore({{1, "sid", ".shop.test", "/"},
                                {2, "_ga", ".tracker.test", "/"},
                                {3, "uid", "ads.test", "/"},
                                {4, "pref", "news.test", "/"}});
        // The first two share their creation time: only the tracking one may go.
        home.WriteChromeStore({{13380000000000100, ".tracker.test", "id", "/", ""},
                               {13380000000000100, ".shop.test", "session", "/", ""},
                               {13380000000000200, "ads.test", "x", "/", ""},
                               {13380000000000300, "news.test", "y", "/", ""}});
        // Two tracking cookies in one file.
        trackerFile =
            home.WriteIeCookieFile("user@tracker.test[1].txt", {{"u", "1", "tracker.test/"}, {"a", "2", "ads.test/"}});
        home.WriteIeCookieFile("user@shop.test[1].txt", {{"login", "3", "shop.test/"}});
    }

    // Loads and analyses; the window then offers the removal.
    TForm1& LoadAndAnalyse() {
        TForm1& f = window->Build();
        window->Load();
        EXPECT_TRUE(window->Analyse()) << "log: " << service->LogPath();
        EXPECT_TRUE(f.RemoveBadCookiesButton->isVisible());
        EXPECT_EQ(f.State().TrackingCount, 6);
        return f;
    }

    Texts FirefoxRows() { return test::SqliteFile(window->Home.FirefoxStorePath()).Rows(kFirefoxRows); }
    Texts ChromeRows() { return test::SqliteFile(window->Home.ChromeStorePath()).Rows(kChromeRows); }

    // Records of the table that are still marked tracking.
    std::size_t TrackingRecords() {
        std::size_t count = 0;
        for (const auto& record : window->AllRecords()) count += record.ends_with("|2|Tracking cookie");
        return count;
    }

    std::unique_ptr<ReferenceService> service;
    std::unique_ptr<test::EndToEndWindow> window;
    std::string trackerFile;
};

TEST_F(RemovalTest, LeavesExactlyTheCookiesThatWereNotTracking) {
    TForm1& f = LoadAndAnalyse();
    ASSERT_TRUE(window->Remove());

    EXPECT_TRUE(window->Harness.Boxes.ShownBoxes().empty());
    EXPECT_EQ(FirefoxRows(), (Texts{"1|sid|.shop.test|/", "4|pref|news.test|/"}));
    EXPECT_EQ(ChromeRows(), (Texts{"13380000000000100|.shop.test|session|/", "13380000000000300|news.test|y|/"}));
    EXPECT_EQ(window->Home.IeCookieFileNames(), Texts{"user@shop.test[1].txt"});
    EXPECT_EQ(test::IntegrityCheck(window->Home.FirefoxStorePath()), "ok");
    EXPECT_EQ(test::IntegrityCheck(window->Home.ChromeStorePath()), "ok");

    // Done: Exit in the phase button's place, and the grid shows what is left, by severity.
    EXPECT_TRUE(f.ExitButton->isVisible());
    EXPECT_EQ(f.ExitButton->pos(), QPoint(16, 428));
    EXPECT_FALSE(f.RemoveBadCookiesButton->isVisible());
    EXPECT_FALSE(f.JvProgressBar1->isVisible());
    EXPECT_FALSE(f.Label3->isVisible());
    EXPECT_EQ(window->GridRows(), Texts{"shop.test|/|login|Safe cookie"});
    window->ClickTab(ChromeBrowser);
    EXPECT_EQ(window->GridRows(), (Texts{"shop.test|/|session|Safe cookie", "news.test|/|y|Unknown"}));
    window->ClickTab(FirefoxBrowser);
    EXPECT_EQ(window->GridRows(), (Texts{"shop.test|/|sid|Safe cookie", "news.test|/|pref|Unknown"}));
    EXPECT_EQ(window->AllRecords().size(), 5u);
    EXPECT_EQ(TrackingRecords(), 0u);
}

TEST_F(RemovalTest, TwoTrackingCookiesOfOneFileBothLeaveWithTheFile) {
    LoadAndAnalyse();
    ASSERT_TRUE(window->Remove());

    EXPECT_FALSE(std::filesystem::exists(trackerFile));
    for (const auto& record : window->AllRecords()) EXPECT_FALSE(record.starts_with(trackerFile + "|")) << record;
    EXPECT_TRUE(window->Harness.Boxes.ShownBoxes().empty());
}

TEST_F(RemovalTest, AChromeCookieSharingItsCreationTimeWithASafeOneGoesAlone) {
    LoadAndAnalyse();
    ASSERT_TRUE(window->Remove());

    EXPECT_EQ(test::SqliteFile(window->Home.ChromeStorePath())
                  .Rows("select host_key, name from cookies where creation_utc = 13380000000000100"),
              Texts{".shop.test|session"});
    EXPECT_TRUE(window->Harness.Boxes.ShownBoxes().empty());
}

// A browser that started after the guard holds its store locked: the run stops at that store's
// first cookie with the engine's error, the rest stays as it was, and the window still finishes.
struct LockedCase {
    const char* name;
    BrowserCode locked;
    Texts firefoxAfter;
    Texts chromeAfter;
    bool trackerFileAfter;
    std::size_t trackingRecordsAfter;
};

class LockedStoreTest : public RemovalTest, public testing::WithParamInterface<LockedCase> {};

TEST_P(LockedStoreTest, StopsTheRunWithTheErrorAndChangesNothingElse) {
    const LockedCase& c = GetParam();
    TForm1& f = LoadAndAnalyse();
    const Texts firefoxBefore = FirefoxRows();
    const Texts chromeBefore = ChromeRows();
    {
        test::SqliteFile browser(c.locked == FirefoxBrowser ? window->Home.FirefoxStorePath()
                                                            : window->Home.ChromeStorePath());
        browser.Exec("BEGIN EXCLUSIVE");
        ASSERT_TRUE(window->Remove());
    }

    const auto boxes = window->Harness.Boxes.ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "SQLite Error 5 - database is locked");
    EXPECT_EQ(boxes[0].Title, "Error");
    EXPECT_EQ(FirefoxRows(), c.firefoxAfter.empty() ? firefoxBefore : c.firefoxAfter);
    EXPECT_EQ(ChromeRows(), c.chromeAfter.empty() ? chromeBefore : c.chromeAfter);
    EXPECT_EQ(std::filesystem::exists(trackerFile), c.trackerFileAfter);
    EXPECT_EQ(TrackingRecords(), c.trackingRecordsAfter);
    EXPECT_EQ(test::IntegrityCheck(window->Home.FirefoxStorePath()), "ok");
    EXPECT_EQ(test::IntegrityCheck(window->Home.ChromeStorePath()), "ok");
    EXPECT_TRUE(f.ExitButton->isVisible());
    EXPECT_FALSE(f.JvProgressBar1->isVisible());
}

// Firefox's cookies come first in the table, then Chrome's, then the cookie files.
INSTANTIATE_TEST_SUITE_P(
    Stores, LockedStoreTest,
    testing::Values(LockedCase{"Firefox", FirefoxBrowser, {}, {}, true, 6},
                    LockedCase{"Chrome", ChromeBrowser, {"1|sid|.shop.test|/", "4|pref|news.test|/"}, {}, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
