#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <memory>

#include "EndToEndWindow.h"
#include "QtTestEnvironment.h"

namespace cw {
namespace {

using test::ReferenceService;
using test::ReferenceServiceOptions;
using Texts = std::vector<std::string>;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

ReferenceServiceOptions WithVerdicts(const std::string& verdicts) {
    ReferenceServiceOptions options;
    options.verdicts = verdicts;
    return options;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// "Analyze cookies" through the window against the reference service over verified TLS, with the
// window's own libcurl client.
class AnalysisTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ReferenceService::Available()) GTEST_SKIP() << "built without the reference service";
    }

    void Start(ReferenceServiceOptions options) {
        service = std::make_unique<ReferenceService>(std::move(options));
        window = std::make_unique<test::EndToEndWindow>(service.get());
    }

    // Builds the window, loads the stores and analyses them; fails the test when the analysis never ends.
    TForm1& LoadAndAnalyse() {
        TForm1& f = window->Build();
        window->Load();
        EXPECT_TRUE(f.ScanCookiesButton->isVisible());
        EXPECT_TRUE(window->Analyse()) << "the analysis never reached its completion step; log: " << service->LogPath();
        return f;
    }

    std::vector<test::ScriptedMessageBoxes::Shown> Boxes() { return window->Harness.Boxes.ShownBoxes(); }

    std::unique_ptr<ReferenceService> service;
    std::unique_ptr<test::EndToEndWindow> window;
};

TEST_F(AnalysisTest, MarksEveryCookieAndListsTrackersFirstInRed) {
    Start(WithVerdicts("tracker.test 2\nads.test 2\nshop.test 1\n"));
    const auto& home = window->Home;
    home.WriteFirefoxStore(
        {{1, "sid", ".shop.test", "/"}, {2, "_ga", ".tracker.test", "/"}, {3, "pref", "news.test", "/"}});
    home.WriteChromeStore(
        {{13380000000000001, "ads.test", "id", "/", ""}, {13380000000000002, ".news.test", "lang", "/", ""}});
    home.WriteIeCookieFile("user@mixed[1].txt", {{"visit", "1", "news.test/"},
                                                 {"login", "x", "shop.test/"},
                                                 {"u", "y", "tracker.test/"},
                                                 {"a", "b", "ads.test/"}});

    TForm1& f = LoadAndAnalyse();

    EXPECT_EQ(service->RequestCount("/cookies/"), 1);
    EXPECT_TRUE(Boxes().empty());
    // TrackersFound: the remove button in the phase button's place, the tabs usable again.
    EXPECT_TRUE(f.RemoveBadCookiesButton->isVisible());
    EXPECT_TRUE(f.RemoveBadCookiesButton->isEnabled());
    EXPECT_EQ(f.RemoveBadCookiesButton->pos(), QPoint(16, 428));
    EXPECT_FALSE(f.ScanCookiesButton->isVisible());
    EXPECT_FALSE(f.JvProgressBar1->isVisible());
    EXPECT_FALSE(f.ExitButton->isVisible());
    EXPECT_TRUE(f.ChLabel->isEnabled());
    EXPECT_TRUE(f.FxTab->Enabled());
    EXPECT_EQ(f.State().TrackingCount, 4);

    // The selected browser's cookies by severity, tracking ones first.
    EXPECT_EQ(window->GridRows(), (Texts{"tracker.test|/|u|Tracking cookie", "ads.test|/|a|Tracking cookie",
                                         "shop.test|/|login|Safe cookie", "news.test|/|visit|Unknown"}));
    EXPECT_EQ(window->RowBackground(0), kRed);
    EXPECT_EQ(window->RowBackground(1), kRed);
    EXPECT_EQ(window->RowBackground(2), kGreen);
    window->ClickTab(FirefoxBrowser);
    EXPECT_EQ(window->GridRows(),
              (Texts{"tracker.test|/|_ga|Tracking cookie", "shop.test|/|sid|Safe cookie", "news.test|/|pref|Unknown"}));
    EXPECT_EQ(window->RowBackground(0), kRed);
    window->ClickTab(ChromeBrowser);
    EXPECT_EQ(window->GridRows(), (Texts{"ads.test|/|id|Tracking cookie", "news.test|/|lang|Unknown"}));
}

TEST_F(AnalysisTest, NoTrackerEndsWithTheNoticeAndExit) {
    Start(WithVerdicts("shop.test 1\n"));
    window->Home.WriteFirefoxStore({{1, "sid", "shop.test", "/"}, {2, "pref", "news.test", "/"}});
    window->Home.WriteChromeStore({});

    TForm1& f = LoadAndAnalyse();

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "No tracking cookies found!");
    EXPECT_EQ(boxes[0].Title, "Error");
    EXPECT_EQ(boxes[0].Buttons, MessageButtons::Ok);
    EXPECT_TRUE(f.ExitButton->isVisible());
    EXPECT_EQ(f.ExitButton->pos(), QPoint(16, 428));
    EXPECT_FALSE(f.RemoveBadCookiesButton->isVisible());
    EXPECT_EQ(f.State().TrackingCount, 0);
    window->ClickTab(FirefoxBrowser);
    EXPECT_EQ(window->GridRows(), (Texts{"shop.test|/|sid|Safe cookie", "news.test|/|pref|Unknown"}));
}

// 250 domains make three requests; the second fails. The first batch keeps its verdicts, the
// domains of the others stay not analysed, and the run still ends through its completion step.
TEST_F(AnalysisTest, FailureOfTheSecondOfThreeRequestsKeepsTheFirstBatch) {
    auto options = WithVerdicts("site007.test 2\nsite042.test 1\nsite150.test 2\n");
    options.faults = {"kind=status&code=500&path=/cookies/&nth=2"};
    Start(options);
    std::vector<test::FirefoxStoreRow> rows;
    for (int i = 0; i < 250; ++i) {
        char host[16];
        std::snprintf(host, sizeof host, "site%03d.test", i);
        rows.push_back({i + 1, "c", std::string(host), "/"});
    }
    window->Home.WriteFirefoxStore(rows);
    window->Home.WriteChromeStore({});

    TForm1& f = LoadAndAnalyse();

    EXPECT_EQ(service->RequestCount("/cookies/"), 2);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Title, "Error");
    EXPECT_EQ(boxes[0].Text, "HTTP/1.1 500 Internal Server Error");

    CookieTable& table = *f.State().CookieTable;
    table.SetFiltered(false);
    for (std::size_t i = 0; i < table.RecordCount(); ++i) {
        const CookieRecord& record = table.ViewRecord(i);
        const int n = std::stoi(record.Domain.substr(4, 3));
        const int expected = n >= 100 ? NotAnalysed : n == 7 ? Tracking : n == 42 ? Safe : Unrated;
        EXPECT_EQ(record.Severity, expected) << record.Domain;
    }
    table.SetFiltered(true);
    EXPECT_EQ(f.State().TrackingCount, 1);
    EXPECT_TRUE(f.RemoveBadCookiesButton->isVisible());
    EXPECT_FALSE(f.JvProgressBar1->isVisible());
    EXPECT_TRUE(f.Label4->isVisible()) << "no Internet Explorer cookie";
    window->ClickTab(FirefoxBrowser);
    const Texts grid = window->GridRows();
    ASSERT_EQ(grid.size(), 250u);
    EXPECT_EQ(grid[0], "site007.test|/|c|Tracking cookie");
    EXPECT_EQ(grid[1], "site042.test|/|c|Safe cookie");
    EXPECT_EQ(grid[249], "site249.test|/|c|");
    EXPECT_EQ(window->RowBackground(0), kRed);
}

struct RefusedCase {
    const char* name;
    ReferenceServiceOptions::Certificate certificate;
    const char* reason;
};

class RefusedPeerTest : public AnalysisTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPeerTest, IsNeverSentAnythingAndTheUserIsToldWhy) {
    auto options = WithVerdicts("tracker.test 2\n");
    options.certificate = GetParam().certificate;
    Start(options);
    window->Home.WriteFirefoxStore({{1, "_ga", "tracker.test", "/"}});
    window->Home.WriteChromeStore({});

    TForm1& f = LoadAndAnalyse();

    EXPECT_EQ(service->RequestCount("/cookies/"), 0);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Title, "Error");
    EXPECT_TRUE(Contains(boxes[0].Text, service->AnalysisServiceUrl())) << boxes[0].Text;
    EXPECT_TRUE(Contains(boxes[0].Text, GetParam().reason)) << boxes[0].Text;
    EXPECT_EQ(boxes[1].Text, "No tracking cookies found!");
    EXPECT_TRUE(f.ExitButton->isVisible());
    EXPECT_EQ(window->AllRecords(), Texts{"1|_ga|tracker.test|/|2|-1|"});
}

using Cert = ReferenceServiceOptions::Certificate;
INSTANTIATE_TEST_SUITE_P(
    Certificates, RefusedPeerTest,
    testing::Values(RefusedCase{"Untrusted", Cert::Untrusted, "unable to get local issuer certificate"},
                    RefusedCase{"WrongHostName", Cert::WrongHost,
                                "no alternative certificate subject name matches target host name '127.0.0.1'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
