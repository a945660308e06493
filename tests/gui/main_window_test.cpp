/*
 * Checks the main window's layout at build time, the start phase with its disabled tabs, how
 * discovery errors are reported, the load and analysis phases with the load guard's box, and the
 * integer rule behind the progress bar's position. Each test builds its window through its own
 * WindowHarness and reads controls through the test:: accessors. The harness's fakes supply
 * discovered stores, running processes, message box answers and HTTP replies. Phase results that
 * come back from worker threads are awaited with qWaitFor.
 */
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "WindowHarness.h"
#include "gui/CookieTableModel.h"
#include "gui/ProgressPosition.h"

namespace cw {
namespace {

using test::WindowHarness;

// Adds the control's object name to any failure, so a wrong rectangle names its control.
void expectGeometry(QWidget* w, int left, int top, int width, int height) {
    EXPECT_EQ(w->geometry(), QRect(left, top, width, height)) << w->objectName().toStdString();
}

TEST(MainWindowStart, ControlsStandWhereTheLayoutPutsThem) {
    WindowHarness h;
    MainWindow& f = h.build();
    EXPECT_EQ(f.windowTitle(), "Crumbwarden");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.size(), QSize(644, 483)) << "640 x 479 client area inside a 2-pixel border";
    expectGeometry(test::ieTab(f), 16, 96, 149, 37);
    // The tabs step by 148 pixels while each is 149 wide, so neighbours overlap by one pixel. The
    // filler runs on to x = 625, the right edge that the separator and grid frame share (16 +
    // 609).
    expectGeometry(test::chromeTab(f), 164, 96, 149, 37);
    expectGeometry(test::firefoxTab(f), 312, 96, 149, 37);
    expectGeometry(test::tabFiller(f), 460, 96, 165, 37);
    expectGeometry(test::tabSeparator(f), 16, 133, 609, 9);
    // Tab labels keep their place and grow with their text where the font runs wider.
    EXPECT_EQ(test::ieLabel(f)->pos(), QPoint(58, 109));
    EXPECT_GE(test::ieLabel(f)->width(), 96);
    EXPECT_GE(test::ieLabel(f)->width(), test::ieLabel(f)->sizeHint().width());
    expectGeometry(test::headerImage(f), 0, 0, 643, 66);
    expectGeometry(test::minimizeButton(f), 552, -1, 32, 20);
    expectGeometry(test::closeButton(f), 585, -1, 39, 20);
    expectGeometry(test::updateLink(f), 438, 36, 40, 16);
    expectGeometry(test::gridFrame(f), 16, 142, 609, 278);
    expectGeometry(test::loadHint(f), 168, 120, 267, 16);
    // A widget's geometry is in its parent's coordinates, so the grid's -2 places it 2 pixels left
    // of its parent's left edge.
    expectGeometry(test::cookieView(f), -2, 0, 610, 280);
    expectGeometry(test::progressBar(f), 48, 136, 505, 16);
    expectGeometry(test::loadButton(f), 16, 428, 137, 36);
    expectGeometry(test::exitButton(f), 445, 428, 137, 36);
    EXPECT_EQ(test::loadHint(f)->text(),
              QString::fromUtf8("Click \u201cGet cookie lists\u201d to load existing cookies"));
    EXPECT_EQ(test::analyseButton(f)->text(), "Analyze cookies");
    // Each control carries its own name, so it can be found as any test or tool would.
    EXPECT_EQ(f.findChildren<QPushButton*>("removeButton").size(), 1);
    EXPECT_EQ(f.findChildren<ClickableLabel*>("contactSupportLink").size(), 1);
}

TEST(MainWindowStart, StartsInTheStartPhase) {
    WindowHarness h;
    // The version page names the version the program was given: no update is offered.
    h.offlineHttp.script(test::FakeHttpClient::answer(h.appVersion));
    // The same answer is queued twice so that each request for the version page in this test,
    // including the one behind the update link's click, gets the program's own version.
    h.offlineHttp.script(test::FakeHttpClient::answer(h.appVersion));
    MainWindow& f = h.build();
    f.show();
    EXPECT_TRUE(test::ieBrowserTab(f)->isSelected());
    EXPECT_FALSE(test::chromeBrowserTab(f)->isSelected() || test::firefoxBrowserTab(f)->isSelected());
    EXPECT_EQ(test::selectedBrowser(f), Browser::InternetExplorer);
    EXPECT_EQ(test::ieTab(f)->state(), PictureState::Clicked);
    for (QWidget* w : {static_cast<QWidget*>(test::loadButton(f)), static_cast<QWidget*>(test::loadHint(f)),
                       static_cast<QWidget*>(test::headerImage(f)), static_cast<QWidget*>(test::helpLink(f))})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(test::analyseButton(f)), static_cast<QWidget*>(test::removeButton(f)),
                       static_cast<QWidget*>(test::exitButton(f)), static_cast<QWidget*>(test::progressBar(f)),
                       static_cast<QWidget*>(test::analysingNotice(f)), static_cast<QWidget*>(test::removingNotice(f)),
                       static_cast<QWidget*>(test::noCookiesNotice(f)), static_cast<QWidget*>(test::cookieView(f))})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // Neither database browser was found: their tabs and labels are disabled, Internet Explorer's are not.
    EXPECT_FALSE(test::chromeTab(f)->isEnabled());
    EXPECT_FALSE(test::chromeLabel(f)->isEnabled());
    EXPECT_FALSE(test::firefoxTab(f)->isEnabled());
    EXPECT_FALSE(test::firefoxLabel(f)->isEnabled());
    EXPECT_TRUE(test::ieTab(f)->isEnabled());
    EXPECT_TRUE(test::ieLabel(f)->isEnabled());
    // Before any load the model has no rows, and shownBrowser() converts to false until a load
    // chooses a browser.
    EXPECT_EQ(test::gridModel(f)->rowCount(), 0);
    EXPECT_FALSE(test::gridModel(f)->shownBrowser());

    QTest::mouseClick(test::updateLink(f), Qt::LeftButton, {}, QPoint(5, 5));
    // The box comes only after the version reply is handled, so the test waits for it rather than
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.boxes.shownBoxes().empty(); }));
    EXPECT_EQ(h.boxes.shownBoxes().back().text, "No updates available.");
}

TEST(MainWindowStart, DiscoveryErrorsAreShownAndStartUpGoesOn) {
    WindowHarness h;
    h.discovery.result.stores = {{StoreFormat::Chromium, "Chromium", "Default", "/somewhere/Cookies"}};
    h.discovery.result.errors = {"Cannot open file \"profiles.ini\"."};
    MainWindow& f = h.build();
    // The error box is shown while the window is being built, before show, and it is the only box.
    ASSERT_EQ(h.boxes.shownBoxes().size(), 1u);
    EXPECT_EQ(h.boxes.shownBoxes()[0].text, "Cannot open file \"profiles.ini\".");
    // Discovery reported both a store and an error. The store is still used: its browser name
    // becomes the Chrome tab's label and that tab is enabled.
    EXPECT_EQ(test::chromeLabel(f)->text(), "Chromium") << "the store found was taken";
    EXPECT_TRUE(test::chromeTab(f)->isEnabled());
    EXPECT_FALSE(test::firefoxTab(f)->isEnabled());
}

TEST(MainWindowLoad, NoCookieSourceEndsInListedWithTheEmptyNotice) {
    WindowHarness h;
    MainWindow& f = h.build();
    f.show();
    ASSERT_TRUE(test::loadCookies(f));
    EXPECT_FALSE(test::loadButton(f)->isVisible());
    EXPECT_TRUE(test::analyseButton(f)->isVisible());
    EXPECT_TRUE(test::analyseButton(f)->isEnabled());
    // The analyse button takes the load button's place at (16, 428), as given in the layout test.
    EXPECT_EQ(test::analyseButton(f)->pos(), QPoint(16, 428));
    EXPECT_FALSE(test::loadHint(f)->isVisible());
    EXPECT_FALSE(test::cookieView(f)->isVisible());
    EXPECT_TRUE(test::noCookiesNotice(f)->isVisible());
    EXPECT_EQ(test::noCookiesNotice(f)->text(), "Cookies not found");
    EXPECT_EQ(test::gridModel(f)->shownBrowser(), Browser::InternetExplorer);
    EXPECT_FALSE(test::loadingNotice(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
    EXPECT_TRUE(test::ieLabel(f)->isEnabled());
    EXPECT_TRUE(test::chromeLabel(f)->isEnabled()) << "labels come back after the load, found or not";
    // Unlike its label, the Chrome tab stays disabled, since discovery found no Chrome store.
    EXPECT_FALSE(test::chromeTab(f)->isEnabled());
}

TEST(MainWindowLoad, CancelledGuardKeepsTheStartPhaseAndALaterClickLoads) {
    WindowHarness h;
    // The first process check sees chrome running, which opens the guard box; the second sees
    // nothing, so the later load runs without a box.
    h.processes = test::FakeProcessList({{"chrome"}, {}});  // closed before the second click
    // Cancel in that box must leave every start-phase control as it was.
    h.boxes.answer(MessageResult::Cancel);
    MainWindow& f = h.build();
    f.show();
    QTest::mouseClick(test::loadButton(f), Qt::LeftButton);
    EXPECT_TRUE(test::loadButton(f)->isVisible());
    EXPECT_TRUE(test::loadButton(f)->isEnabled());
    EXPECT_FALSE(test::loadingNotice(f)->isVisible());
    EXPECT_FALSE(test::gridModel(f)->shownBrowser());
    ASSERT_TRUE(test::loadCookies(f));
    EXPECT_TRUE(test::analyseButton(f)->isVisible());
}

TEST(MainWindowFlow, EmptyAnalysisEndsWithNoTrackersAndExit) {
    WindowHarness h;
    MainWindow& f = h.build();
    f.show();
    ASSERT_TRUE(test::loadCookies(f));
    QTest::mouseClick(test::analyseButton(f), Qt::LeftButton);
    // The analysis's end comes to the GUI thread through the event loop; wait for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::exitButton(f)->isVisible(); }));
    // The exit button also takes the slot at (16, 428) once the analysis ends.
    EXPECT_EQ(test::exitButton(f)->pos(), QPoint(16, 428));
    EXPECT_FALSE(test::analyseButton(f)->isVisible());
    EXPECT_FALSE(test::progressBar(f)->isVisible());
    const auto boxes = h.boxes.shownBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "No tracking cookies found!");
    EXPECT_EQ(boxes.back().title, "Error");
    // Ending the analysis switches the grid to severity order even when nothing was found.
    EXPECT_EQ(test::gridModel(f)->order(), ViewOrder::BySeverity);
}

// While the guard's box is open the window stays usable; a second click on the same button
// then must not run the phase a second time.
TEST(MainWindowLoad, ASecondClickWhileTheGuardsBoxIsOpenDoesNothing) {
    // Message boxes that run one action while a box is open, as a user's click during the box
    // would.
    struct ClickingBoxes : test::ScriptedMessageBoxes {
        std::function<void()> whileOpen;
        MessageResult show(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override {
            // std::exchange clears whileOpen before calling it, so a box opened by the action
            // itself does not run it again.
            if (whileOpen) std::exchange(whileOpen, nullptr)();
            return ScriptedMessageBoxes::show(text, title, buttons, icon);
        }
    } boxes;
    WindowHarness h;
    h.boxesUsed = &boxes;
    // The user closes the browser and, before answering the box, clicks again.
    h.processes = test::FakeProcessList({{"firefox"}, {}});
    h.writeIeCookies({{"n", "a", "ie.test/"}});
    MainWindow& f = h.build();
    f.show();
    boxes.whileOpen = [&] { QTest::mouseClick(test::loadButton(f), Qt::LeftButton); };
    ASSERT_TRUE(test::loadCookies(f));
    // One box and one row show that the click made while the box was open neither opened a second
    // guard nor loaded a second time.
    EXPECT_EQ(boxes.shownBoxes().size(), 1u);
    EXPECT_TRUE(test::analyseButton(f)->isVisible());
    EXPECT_EQ(test::gridModel(f)->rowCount(), 1);
}

// One progress case: the item index, the total, and the bar position expected for them.
struct ProgressCase {
    std::int32_t index;
    std::int32_t total;
    std::int32_t position;
};

class ProgressPositionTest : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressPositionTest, FollowsTheIntegerFormula) {
    EXPECT_EQ(progressPosition(GetParam().index, GetParam().total), GetParam().position);
}

// The expected values follow whole-number steps. Up to 100 items, each item is worth 100 / total
// points: with 3 items each is worth 33, so 3 of 3 gives 99, not 100. Above 100 items the position
// is index / (total / 100), capped at 100: with 250 items, 199 / 2 = 99 and 249 / 2 = 124, capped
// to 100. A total of 0 gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressPositionTest,
                         testing::Values(ProgressCase{0, 3, 0}, ProgressCase{1, 3, 33}, ProgressCase{2, 3, 66},
                                         ProgressCase{3, 3, 99}, ProgressCase{1, 1, 100}, ProgressCase{99, 100, 99},
                                         ProgressCase{100, 150, 100}, ProgressCase{149, 150, 100},
                                         ProgressCase{199, 250, 99}, ProgressCase{200, 250, 100},
                                         ProgressCase{249, 250, 100}, ProgressCase{5, 0, 0}));

}  // namespace
}  // namespace cw
