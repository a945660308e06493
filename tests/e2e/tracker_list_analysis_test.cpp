/*
 * Builds a tracker-list folder and a Chrome profile with a history and seven cookies, then runs
 * load, analyse and remove through the main window with the service URL cleared. It checks each
 * row's verdict, the tooltips of the first four rows and the cookie store afterwards, where only
 * the three rows judged tracking may be missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QPushButton>
#include <QTableView>

#include "EndToEndWindow.h"
#include "QtTestEnvironment.h"
#include "WindowControls.h"
#include "support/BrowserHistories.h"
#include "support/BrowserStores.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// "Analyze cookies" and "Remove bad cookies" through the window with no reputation service: the
// tracker lists judge, with the profiles' histories and the cookies' names, and nothing goes over
// the network.
TEST(TrackerListAnalysisTest, ListedCookiesOfUnvisitedSitesAreRemovedTheRestStay) {
    test::TempDir lists;
    test::writeFile(lists.path() / "easyprivacy.txt", "[Adblock Plus 1.1]\n||adnxs.com^\n||criteo.com^$script,third-party\n");
    test::writeFile(lists.path() / "easylist.txt", "[Adblock Plus 2.0]\n||doubleclick.net^\n");
    // The seed marks google.com for blocking, but the profile's history visits google.com, so its
    // SID row ends Unknown with the "you visit" tooltip.
    test::writeFile(lists.path() / "seed.json", R"({"action_map": {"google.com": {"heuristicAction": "block"}}})");
    // The cookie-names table gives the _ga verdict that the third tooltip credits to the Open
    // Cookie Database.
    std::filesystem::copy_file(std::string(CW_TRACKER_LISTS_DIR) + "/cookie-names.tsv", lists.path() / "cookie-names.tsv");

    test::EndToEndWindow window;
    window.harness.config.analysisServiceUrl.clear();
    window.harness.config.trackerListsFolder = lists.path().string();
    window.harness.config.trackerListsCacheFolder.clear();
    auto& home = window.home;
    const auto chromeProfile = std::filesystem::path(home.chromeStorePath()).parent_path();
    test::createChromiumHistory((chromeProfile / "History").string(), {{"https://www.google.com/"}});
    home.writeChromeStore({{13380000000000001, ".adnxs.com", "uuid2", "/", ""},
                           {13380000000000002, ".google.com", "SID", "/", ""},
                           {13380000000000003, ".criteo.com", "uid", "/", ""},
                           {13380000000000004, ".criteo.com", "uid", "/", "https://news.example"},
                           {13380000000000005, "news.example", "pref", "/", ""},
                           {13380000000000006, ".news.example", "_ga", "/", ""},
                           {13380000000000007, "news.example", "sessionid", "/", ""}});
    // Ordered by creation_utc, so index i holds the cookie created i-th, e.g. index 0 is ...001
    // (adnxs).
    const auto before = test::SqliteFile(home.chromeStorePath()).rows("SELECT * FROM cookies ORDER BY creation_utc");

    MainWindow& f = window.build();
    ASSERT_TRUE(window.load());
    window.clickTab(Browser::Chrome);
    ASSERT_TRUE(window.analyse());

    EXPECT_TRUE(window.harness.boxes.shownBoxes().empty());
    // Domains appear without their leading dot, and the tracking rows come before the Unknown
    // ones.
    EXPECT_EQ(window.gridRows(),
              (std::vector<std::string>{"adnxs.com|/|uuid2|Tracking cookie", "criteo.com|/|uid|Tracking cookie",
                                        "news.example|/|_ga|Tracking cookie", "google.com|/|SID|Unknown",
                                        "criteo.com|/|uid|Unknown", "news.example|/|pref|Unknown",
                                        "news.example|/|sessionid|Unknown"}));
    const auto* model = test::cookieView(f)->model();
    // Reads column 0's tooltip: the first line names browser and profile, the second the verdict's
    // reason.
    const auto tip = [&](int row) { return model->data(model->index(row, 0), Qt::ToolTipRole).toString().toStdString(); };
    EXPECT_EQ(tip(0), "Google Chrome \u2014 Default\nEasyPrivacy: adnxs.com");
    EXPECT_EQ(tip(1), "Google Chrome \u2014 Default\nEasyPrivacy: criteo.com, set by another site");
    EXPECT_EQ(tip(2), "Google Chrome \u2014 Default\nGoogle Analytics: _ga, an analytics cookie (Open Cookie Database)");
    EXPECT_EQ(tip(3), "Google Chrome \u2014 Default\nlisted, but you visit google.com");
    ASSERT_TRUE(test::removeButton(f)->isVisible());

    ASSERT_TRUE(window.remove());
    // The three tracking rows are gone; every other row is byte for byte as it was.
    auto expected = before;
    // Erasing from the highest index down keeps the lower indices valid: 5 is _ga (...006), 3 is
    // the criteo cookie set from news.example (...004), 0 is adnxs (...001).
    expected.erase(expected.begin() + 5);
    expected.erase(expected.begin() + 3);
    expected.erase(expected.begin());
    EXPECT_EQ(test::SqliteFile(home.chromeStorePath()).rows("SELECT * FROM cookies ORDER BY creation_utc"), expected);
}

}  // namespace
}  // namespace cw
