/*
 * Each test drives "Analyze cookies" in the main window end to end. It starts the reference
 * service with a verdict table, writes browser cookie stores into the window's test home, then
 * loads and analyses through loadAndAnalyse. It then checks what the service received, which
 * message boxes the harness recorded, which buttons are shown, and the grid's rows and colours. In
 * the verdict tables, "domain 2" comes out as a tracking cookie and "domain 1" as a safe one. A
 * domain the table leaves out comes out Unknown.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <cstdio>

#include "QtTestEnvironment.h"
#include "ServiceWindowTest.h"

namespace cw {
namespace {

using test::ReferenceServiceOptions;
using Texts = std::vector<std::string>;

// Background expected for tracking rows; kGreen below is the one for safe rows.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// Error texts embed the service URL and a TLS reason among other words, so they are matched by
// substring.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// "Analyze cookies" through the window against the reference service over verified TLS, with the
// window's own libcurl client.
class AnalysisTest : public test::ServiceWindowTest {
protected:
    // Builds the window, loads the stores and analyses them; fails the test when the analysis never ends.
    MainWindow& loadAndAnalyse() {
        // The order matters: build, then load the stores, then analyse. EXPECT rather than ASSERT
        // lets the caller still get the window and report the rest.
        MainWindow& f = window_->build();
        EXPECT_TRUE(window_->load());
        EXPECT_TRUE(test::analyseButton(f)->isVisible());
        // The service's log path is printed so a hung analysis can be diagnosed from the server
        // side.
        EXPECT_TRUE(window_->analyse()) << "the analysis never reached its completion step; log: "
                                        << service_->logPath();
        return f;
    }

    // The tests index these boxes, so they rely on them being kept in the order they appear.
    std::vector<test::ScriptedMessageBoxes::Shown> shownBoxes() { return window_->harness.boxes.shownBoxes(); }
};

TEST_F(AnalysisTest, MarksEveryCookieAndListsTrackersFirstInRed) {
    // tracker.test and ads.test are tracking, shop.test is safe, and news.test gets no verdict, so
    // it ends up Unknown.
    start(withVerdicts("tracker.test 2\nads.test 2\nshop.test 1\n"));
    const auto& home = window_->home;
    home.writeFirefoxStore(
        {{1, "sid", ".shop.test", "/"}, {2, "_ga", ".tracker.test", "/"}, {3, "pref", "news.test", "/"}});
    home.writeChromeStore(
        {{13380000000000001, "ads.test", "id", "/", ""}, {13380000000000002, ".news.test", "lang", "/", ""}});
    // Internet Explorer's cookies are what the grid shows first, before any tab is clicked.
    home.writeIeCookieFile("user@mixed[1].txt", {{"visit", "1", "news.test/"},
                                                 {"login", "x", "shop.test/"},
                                                 {"u", "y", "tracker.test/"},
                                                 {"a", "b", "ads.test/"}});

    MainWindow& f = loadAndAnalyse();

    // Every domain across the three stores fits in a single request.
    EXPECT_EQ(service_->requestCount("/cookies/"), 1);
    EXPECT_TRUE(shownBoxes().empty());
    // TrackersFound: the remove button in the phase button's place, the tabs usable again.
    EXPECT_TRUE(test::removeButton(f)->isVisible());
    EXPECT_TRUE(test::removeButton(f)->isEnabled());
    // (16, 428) is the same place where the exit button appears when no tracker is found.
    EXPECT_EQ(test::removeButton(f)->pos(), QPoint(16, 428));
    EXPECT_FALSE(test::analyseButton(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
    EXPECT_FALSE(test::exitButton(f)->isVisible());
    EXPECT_TRUE(test::chromeLabel(f)->isEnabled());
    EXPECT_TRUE(test::firefoxTab(f)->isEnabled());
    // Four tracking cookies across all browsers: Internet Explorer's u and a, Firefox's _ga and
    // Chrome's id.
    EXPECT_EQ(test::trackingRows(test::shownRows(f)), 4);

    // The selected browser's cookies by severity, tracking ones first.
    EXPECT_EQ(window_->gridRows(), (Texts{"tracker.test|/|u|Tracking cookie", "ads.test|/|a|Tracking cookie",
                                          "shop.test|/|login|Safe cookie", "news.test|/|visit|Unknown"}));
    EXPECT_EQ(window_->rowBackground(0), kRed);
    EXPECT_EQ(window_->rowBackground(1), kRed);
    EXPECT_EQ(window_->rowBackground(2), kGreen);
    window_->clickTab(Browser::Firefox);
    EXPECT_EQ(window_->gridRows(),
              (Texts{"tracker.test|/|_ga|Tracking cookie", "shop.test|/|sid|Safe cookie", "news.test|/|pref|Unknown"}));
    EXPECT_EQ(window_->rowBackground(0), kRed);
    window_->clickTab(Browser::Chrome);
    EXPECT_EQ(window_->gridRows(), (Texts{"ads.test|/|id|Tracking cookie", "news.test|/|lang|Unknown"}));
}

// Only a safe verdict exists, and the Chrome store is empty, so nothing is tracking.
TEST_F(AnalysisTest, NoTrackerEndsWithTheNoticeAndExit) {
    start(withVerdicts("shop.test 1\n"));
    window_->home.writeFirefoxStore({{1, "sid", "shop.test", "/"}, {2, "pref", "news.test", "/"}});
    window_->home.writeChromeStore({});

    MainWindow& f = loadAndAnalyse();

    const auto boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The no-tracker notice comes under the title "Error" with only an OK button.
    EXPECT_EQ(boxes[0].text, "No tracking cookies found!");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(test::exitButton(f)->isVisible());
    EXPECT_EQ(test::exitButton(f)->pos(), QPoint(16, 428));
    EXPECT_FALSE(test::removeButton(f)->isVisible());
    EXPECT_EQ(test::trackingRows(test::shownRows(f)), 0);
    window_->clickTab(Browser::Firefox);
    EXPECT_EQ(window_->gridRows(), (Texts{"shop.test|/|sid|Safe cookie", "news.test|/|pref|Unknown"}));
}

// 250 domains make three requests; the second fails. The first batch keeps its verdicts, the
// domains of the others stay not analysed, and the run still ends through its completion step.
TEST_F(AnalysisTest, FailureOfTheSecondOfThreeRequestsKeepsTheFirstBatch) {
    // site007 is tracking and site042 is safe. site150 also has a verdict, but it falls in an
    // unanalysed batch, so it must not show it.
    auto options = withVerdicts("site007.test 2\nsite042.test 1\nsite150.test 2\n");
    // The service answers 500 to the second request on /cookies/.
    options.faults = {"kind=status&code=500&path=/cookies/&nth=2"};
    start(options);
    std::vector<test::FirefoxStoreRow> rows;
    for (int i = 0; i < 250; ++i) {
        char host[16];
        // Zero-padding to three digits keeps each host the same length, so the number can be read
        // back at a fixed offset.
        std::snprintf(host, sizeof host, "site%03d.test", i);
        rows.push_back({i + 1, "c", std::string(host), "/"});
    }
    window_->home.writeFirefoxStore(rows);
    window_->home.writeChromeStore({});

    MainWindow& f = loadAndAnalyse();

    // Only two requests arrive: after the second fails, the third batch is never sent.
    EXPECT_EQ(service_->requestCount("/cookies/"), 2);
    const auto boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text, "HTTP/1.1 500 Internal Server Error");

    const auto shown = test::shownRows(f);
    ASSERT_EQ(shown.size(), 250u);
    for (const auto& row : shown) {
        // For "site007.test", characters 4 to 6 are "007", giving n = 7. Domains 100 and up belong
        // to the failed or unsent batches.
        const int n = std::stoi(row.cells.substr(4, 3));
        const Severity expected = n >= 100  ? Severity::NotAnalysed
                                  : n == 7  ? Severity::Tracking
                                  : n == 42 ? Severity::Safe
                                            : Severity::Unknown;
        EXPECT_EQ(row.severity, static_cast<int>(expected)) << row;
    }
    EXPECT_EQ(test::trackingRows(shown), 1);
    EXPECT_TRUE(test::removeButton(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
    // No Internet Explorer store was written, so its tab shows the no-cookies notice.
    EXPECT_TRUE(test::noCookiesNotice(f)->isVisible()) << "no Internet Explorer cookie";
    window_->clickTab(Browser::Firefox);
    const Texts grid = window_->gridRows();
    ASSERT_EQ(grid.size(), 250u);
    EXPECT_EQ(grid[0], "site007.test|/|c|Tracking cookie");
    EXPECT_EQ(grid[1], "site042.test|/|c|Safe cookie");
    // A row that was not analysed has an empty status cell.
    EXPECT_EQ(grid[249], "site249.test|/|c|");
    EXPECT_EQ(window_->rowBackground(0), kRed);
}

// reason is a fragment of the TLS error text that the box must contain.
struct RefusedCase {
    const char* name;
    ReferenceServiceOptions::Certificate certificate;
    const char* reason;
};

// Reuses AnalysisTest's window and service setup, parameterised by the certificate the service
// presents.
class RefusedPeerTest : public AnalysisTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPeerTest, IsNeverSentAnythingAndTheUserIsToldWhy) {
    auto options = withVerdicts("tracker.test 2\n");
    options.certificate = GetParam().certificate;
    start(options);
    window_->home.writeFirefoxStore({{1, "_ga", "tracker.test", "/"}});
    window_->home.writeChromeStore({});

    MainWindow& f = loadAndAnalyse();

    // The TLS check fails before any request on /cookies/ is sent.
    EXPECT_EQ(service_->requestCount("/cookies/"), 0);
    const auto boxes = shownBoxes();
    // First the connection error, then the no-tracker notice, since no cookie got a verdict.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_TRUE(contains(boxes[0].text, service_->analysisServiceUrl())) << boxes[0].text;
    EXPECT_TRUE(contains(boxes[0].text, GetParam().reason)) << boxes[0].text;
    EXPECT_EQ(boxes[1].text, "No tracking cookies found!");
    EXPECT_TRUE(test::exitButton(f)->isVisible());
    // The only cookie keeps an empty status cell.
    const std::vector<test::ShownRow> expected{{Browser::Firefox, "tracker.test|/|_ga|", -1}};
    EXPECT_EQ(test::shownRows(f), expected);
}

using Cert = ReferenceServiceOptions::Certificate;
// Each instance is named after its case, giving
// Certificates/RefusedPeerTest.IsNeverSentAnythingAndTheUserIsToldWhy/Untrusted and so on.
INSTANTIATE_TEST_SUITE_P(
    Certificates, RefusedPeerTest,
    testing::Values(RefusedCase{"Untrusted", Cert::Untrusted, "unable to get local issuer certificate"},
                    RefusedCase{"WrongHostName", Cert::WrongHost,
                                "no alternative certificate subject name matches target host name '127.0.0.1'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
