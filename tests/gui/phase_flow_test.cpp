#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "BrowserStores.h"
#include "TempDir.h"
#include "WindowHarness.h"

namespace cw {
namespace {

using namespace std::chrono_literals;
using test::FakeHttpClient;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The service calls tracker.test tracking.
FakeHttpClient::Reply trackerIsTracking() {
    return FakeHttpClient::answer(kDeclaration + "<r><d u=\"tracker.test\" s=\"2\"/></r>");
}

// Boxes that note, for each, whether a phase was still shown at work when it came.
struct NotingBoxes : test::ScriptedMessageBoxes {
    std::function<bool()> phaseShown;
    std::vector<bool> whilePhaseShown;

    MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon) override {
        whilePhaseShown.push_back(phaseShown && phaseShown());
        return ScriptedMessageBoxes::show(text, title, buttons, icon);
    }
};

// The window over a Firefox store, on a Linux desktop unless an Internet Explorer folder was written,
// its phases driven through the phase flow, with a fake client whose first request, the start-up
// version check, fails. profiles: how many profiles hold a store of the rows, the first in store_.
class PhaseFlowTest : public testing::Test {
protected:
    MainWindow& build(const std::vector<test::FirefoxStoreRow>& rows, bool ieFolder = false, int profiles = 1) {
        h_.useClient(http_);
        h_.boxesUsed = &boxes_;
        if (!ieFolder) h_.discovery.result.ieCookieDir.clear();
        test::createFirefoxStore(store_, rows);
        h_.discovery.result.stores = {{StoreFormat::Firefox, "Mozilla Firefox", "Default", store_}};
        for (int profile = 1; profile < profiles; ++profile) {
            const std::string store = dir_ / ("cookies-" + std::to_string(profile) + ".sqlite");
            test::createFirefoxStore(store, rows);
            h_.discovery.result.stores.push_back(
                {StoreFormat::Firefox, "Mozilla Firefox", "Profile " + std::to_string(profile), store});
        }
        MainWindow& f = h_.build();
        f.show();
        EXPECT_TRUE(http_.waitForRequests(1));
        boxes_.phaseShown = [&f] {
            return test::loadingNotice(f)->isVisible() || test::analysingNotice(f)->isVisible() ||
                   test::removingNotice(f)->isVisible();
        };
        return f;
    }

    // Loads, then starts the analysis, which the service answers as given.
    void loadAndStartAnalysis(MainWindow& f, FakeHttpClient::Reply answer) {
        test::phaseFlow(f)->load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return test::analyseButton(f)->isVisible(); }));
        http_.script(std::move(answer));
        test::phaseFlow(f)->analyse();
    }

    // Loads and analyses; false when the analysis never ended.
    bool loadAndAnalyse(MainWindow& f, FakeHttpClient::Reply answer) {
        loadAndStartAnalysis(f, std::move(answer));
        return QTest::qWaitFor([&] { return test::removeButton(f)->isVisible() || test::exitButton(f)->isVisible(); });
    }

    // Stops the flow off the GUI thread, as closing the window does; false when it did not stop
    // within a minute, held by a pause or a request that ignores the stop.
    static bool stopsSoon(PhaseFlow& flow) {
        auto stopped = std::async(std::launch::async, [&] { flow.stop(); });
        const bool soon = stopped.wait_for(60s) == std::future_status::ready;
        QTest::qWait(20);  // the phase's end, were it shown, would come now
        return soon;
    }

    test::TempDir dir_;
    std::string store_ = dir_ / "cookies.sqlite";
    FakeHttpClient http_;
    NotingBoxes boxes_;
    test::WindowHarness h_;  // last: the window goes first
};

// A failed analysis is told while the window still shows it at work; then its end shows the verdicts
// the batches answered before, here none, and says so.
TEST_F(PhaseFlowTest, AnAnalysisFailureIsToldBeforeItsEnd) {
    MainWindow& f = build({{1, "uid", "tracker.test", "/"}});
    ASSERT_TRUE(loadAndAnalyse(f, FakeHttpClient::fail("HTTP/1.1 500 Internal Server Error")));

    const auto shown = boxes_.shownBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(shown[1].text, "No tracking cookies found!");
    EXPECT_EQ(boxes_.whilePhaseShown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(test::exitButton(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
}

// What happens to the store between the analysis and the removal.
enum class Before { Nothing, RowDeleted, StoreLocked, SiteKept };

struct EndBoxCase {
    const char* name;
    Before before;
    const char* text;
    MessageButtons buttons;
    const char* title;
    MessageIcon icon;
};

class RemovalEndBox : public PhaseFlowTest, public testing::WithParamInterface<EndBoxCase> {};

// The removal's end box comes while the window still shows it at work: Undo where something was
// removed, OK where nothing was (a row changed since it was listed, a site kept), the failure as an
// error. Then the window offers Exit.
TEST_P(RemovalEndBox, ComesBeforeTheRemovalsEnd) {
    const EndBoxCase& c = GetParam();
    MainWindow& f = build({{1, "uid", "tracker.test", "/"}});
    ASSERT_TRUE(loadAndAnalyse(f, trackerIsTracking()));
    ASSERT_TRUE(test::removeButton(f)->isVisible());
    std::optional<test::SqliteFile> browser;
    if (c.before == Before::RowDeleted) test::executeSql(store_, "DELETE FROM moz_cookies");
    if (c.before == Before::StoreLocked) {
        browser.emplace(store_);
        browser->exec("BEGIN EXCLUSIVE");
    }
    if (c.before == Before::SiteKept) test::writeFile(h_.keepListPath, "tracker.test\n");

    test::phaseFlow(f)->remove();
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::exitButton(f)->isVisible(); }));
    if (browser) browser->exec("ROLLBACK");

    const auto shown = boxes_.shownBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].buttons, c.buttons);
    EXPECT_EQ(shown[0].title, c.title);
    EXPECT_EQ(shown[0].icon, c.icon);
    EXPECT_EQ(boxes_.whilePhaseShown, std::vector<bool>{true});
    EXPECT_FALSE(test::removingNotice(f)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RemovalEndBox,
    testing::Values(EndBoxCase{"Removed", Before::Nothing, "Removed 1 tracking cookie.", MessageButtons::OkUndo,
                               "Crumbwarden", MessageIcon::Information},
                    EndBoxCase{"ChangedSinceListed", Before::RowDeleted,
                               "Removed 0 tracking cookies. 1 had changed since it was listed and was left alone.",
                               MessageButtons::Ok, "Crumbwarden", MessageIcon::Information},
                    EndBoxCase{"Failed", Before::StoreLocked,
                               "SQLite Error 5 - database is locked. No cookie was removed; 1 tracking cookie was left "
                               "in place and stays listed.",
                               MessageButtons::Ok, "Error", MessageIcon::Error},
                    EndBoxCase{"AllKept", Before::SiteKept, "Removed 0 tracking cookies. 1 kept at your request.",
                               MessageButtons::Ok, "Crumbwarden", MessageIcon::Information}),
    [](const auto& info) { return std::string(info.param.name); });

class ClosingDuringTheAnalysis : public PhaseFlowTest, public testing::WithParamInterface<bool> {};

// Closing the window while the analysis waits, in its request or in the pause after it: the phase
// ends at once, and its end is neither shown nor told.
TEST_P(ClosingDuringTheAnalysis, StopsItWithoutShowingItsEnd) {
    const bool inThePause = GetParam();
    h_.config.analysisPauseMs = inThePause ? 10 * 60 * 1000 : 0;
    std::vector<test::FirefoxStoreRow> rows;
    for (int id = 1; id <= 101; ++id) rows.push_back({id, "n", "site" + std::to_string(id) + ".test", "/"});
    MainWindow& f = build(rows);
    loadAndStartAnalysis(f, inThePause ? FakeHttpClient::answer(kDeclaration + "<r/>") : FakeHttpClient::hang());
    ASSERT_TRUE(http_.waitForRequests(2));

    ASSERT_TRUE(stopsSoon(*test::phaseFlow(f))) << "the analysis did not stop";
    EXPECT_EQ(http_.requests().size(), 2u);
    EXPECT_TRUE(boxes_.shownBoxes().empty());
    EXPECT_TRUE(test::analysingNotice(f)->isVisible()) << "the end was shown";
    EXPECT_FALSE(test::removeButton(f)->isVisible() || test::exitButton(f)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Waits, ClosingDuringTheAnalysis, testing::Bool(),
                         [](const auto& info) { return info.param ? "InThePause" : "InTheRequest"; });

// Closing the window right after the removal started: it stops between two cookies, tells nothing,
// and leaves the store sound.
TEST_F(PhaseFlowTest, ClosingDuringTheRemovalStopsItWithoutAWord) {
    std::vector<test::FirefoxStoreRow> rows;
    for (int id = 1; id <= 200; ++id) rows.push_back({id, "n" + std::to_string(id), "tracker.test", "/"});
    MainWindow& f = build(rows);
    ASSERT_TRUE(loadAndAnalyse(f, trackerIsTracking()));

    test::phaseFlow(f)->remove();
    ASSERT_TRUE(stopsSoon(*test::phaseFlow(f))) << "the removal did not stop";

    EXPECT_TRUE(boxes_.shownBoxes().empty());
    EXPECT_FALSE(test::exitButton(f)->isVisible()) << "the end was shown";
    EXPECT_EQ(test::integrityCheck(store_), "ok");
}

// The analysis's end shows its last step on the bar before anything else, though that step comes
// within a frame of the one before: the bar is full the moment the end is shown. The two batches
// of the 101 domains are a short pause apart, and the events are handled without a pause meanwhile,
// as an idle window does, so that the step before is shown as it comes.
TEST_F(PhaseFlowTest, TheAnalysisEndShowsItsLastStep) {
    h_.config.analysisPauseMs = 3;
    std::vector<test::FirefoxStoreRow> rows;
    for (int id = 1; id <= 101; ++id) rows.push_back({id, "n", "site" + std::to_string(id) + ".test", "/"});
    // Two profiles: the load's three steps leave the bar at 99, not full.
    MainWindow& f = build(rows, false, 2);
    test::phaseFlow(f)->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::analyseButton(f)->isVisible(); }));
    http_.script(FakeHttpClient::answer(kDeclaration + "<r/>"));
    http_.script(trackerIsTracking());

    QEventLoop loop;
    QTimer look;
    std::optional<int> barAtTheEnd;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!test::removeButton(f)->isVisible() && !test::exitButton(f)->isVisible()) return;
        barAtTheEnd = test::progressBar(f)->value();
        loop.quit();
    });
    look.start(0);
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    test::phaseFlow(f)->analyse();
    loop.exec();
    EXPECT_EQ(barAtTheEnd, 100);
}

// A cookie file that cannot be read ends the load with its sentence, and the window is as it was
// before the click: the load can be asked for again.
TEST_F(PhaseFlowTest, ALoadThatFailsLeavesTheWindowAsBefore) {
    h_.writeIeCookies({{"n", "v", "ie.test/"}});
    std::filesystem::create_directory(h_.discovery.result.ieCookieDir + "/folder.txt");
    MainWindow& f = build({{1, "uid", "tracker.test", "/"}}, true);

    ASSERT_TRUE(test::loadCookies(f));

    const auto shown = boxes_.shownBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("folder.txt"), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].title, "Crumbwarden");
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(test::loadButton(f)->isVisible());
    EXPECT_TRUE(test::loadButton(f)->isEnabled());
    EXPECT_TRUE(test::loadHint(f)->isVisible());
    for (QWidget* busy : std::initializer_list<QWidget*>{test::loadingNotice(f), test::progressBar(f),
                                                         test::analyseButton(f), test::cookieView(f)})
        EXPECT_FALSE(busy->isVisible()) << busy->objectName().toStdString();
    EXPECT_TRUE(test::firefoxLabel(f)->isEnabled());
}

}  // namespace
}  // namespace cw
