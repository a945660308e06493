#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FormHarness.h"
#include "app/CookieTableModel.h"
#include "app/ProgressPosition.h"
#include "inventory/CookieRecords.h"

namespace cw {
namespace {

using test::FormHarness;

void ExpectGeometry(QWidget* w, int left, int top, int width, int height) {
    EXPECT_EQ(w->geometry(), QRect(left, top, width, height)) << w->objectName().toStdString();
}

TEST(MainWindowStart, ControlsStandWhereTheLayoutPutsThem) {
    FormHarness h;
    TForm1& f = h.Build();
    EXPECT_EQ(f.windowTitle(), "Crumbwarden");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.size(), QSize(644, 483)) << "640 x 479 client area inside a 2-pixel border";
    ExpectGeometry(f.IeTab, 16, 96, 149, 37);
    ExpectGeometry(f.ChTab, 164, 96, 149, 37);
    ExpectGeometry(f.FxTab, 312, 96, 149, 37);
    ExpectGeometry(f.EmpTab, 460, 96, 165, 37);
    ExpectGeometry(f.Separator, 16, 133, 609, 9);
    // Tab labels keep their place and grow with their text where the font runs wider.
    EXPECT_EQ(f.IeLabel->pos(), QPoint(58, 109));
    EXPECT_GE(f.IeLabel->width(), 96);
    EXPECT_GE(f.IeLabel->width(), f.IeLabel->sizeHint().width());
    ExpectGeometry(f.JvImage1, 0, 0, 643, 66);
    ExpectGeometry(f.MinButton, 552, -1, 32, 20);
    ExpectGeometry(f.CloseButtion, 585, -1, 39, 20);
    ExpectGeometry(f.UpdateLabel, 438, 36, 40, 16);
    ExpectGeometry(f.BackgroundNotebook, 16, 142, 609, 278);
    ExpectGeometry(f.Label1, 168, 120, 267, 16);
    ExpectGeometry(f.IeGrid, -2, 0, 610, 280);
    ExpectGeometry(f.JvProgressBar1, 48, 136, 505, 16);
    ExpectGeometry(f.GetCookieListsButton, 16, 428, 137, 36);
    ExpectGeometry(f.ExitButton, 445, 428, 137, 36);
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8("Click \u201cGet cookie lists\u201d to load existing cookies"));
    EXPECT_EQ(f.ScanCookiesButton->text(), "Analyze cookies");
    // Each control carries its name, so it can be found as any test or tool would.
    EXPECT_EQ(f.findChild<QPushButton*>("RemoveBadCookiesButton"), f.RemoveBadCookiesButton);
    EXPECT_EQ(f.findChild<TLabel*>("Conact_SupportLabel"), f.Conact_SupportLabel);
}

TEST(MainWindowStart, StartsInTheStartPhase) {
    FormHarness h;
    TForm1& f = h.Build();
    f.show();
    auto& s = f.State();
    EXPECT_TRUE(s.IeSelected);
    EXPECT_FALSE(s.ChSelected || s.FxSelected);
    EXPECT_EQ(s.CurrentBrowser, "0");
    EXPECT_EQ(f.IeTab->State(), TPicState::stClicked1);
    EXPECT_EQ(s.AppVersion, "1.0.0.0");
    for (QWidget* w : {static_cast<QWidget*>(f.GetCookieListsButton), static_cast<QWidget*>(f.Label1),
                       static_cast<QWidget*>(f.JvImage1), static_cast<QWidget*>(f.HelpLabel)})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    for (QWidget* w :
         {static_cast<QWidget*>(f.ScanCookiesButton), static_cast<QWidget*>(f.RemoveBadCookiesButton),
          static_cast<QWidget*>(f.ExitButton), static_cast<QWidget*>(f.JvProgressBar1), static_cast<QWidget*>(f.Label2),
          static_cast<QWidget*>(f.Label3), static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.IeGrid)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // Neither database browser was found: their tabs and labels are disabled, Internet Explorer's are not.
    EXPECT_FALSE(f.ChTab->Enabled());
    EXPECT_FALSE(f.ChLabel->isEnabled());
    EXPECT_FALSE(f.FxTab->Enabled());
    EXPECT_FALSE(f.FxLabel->isEnabled());
    EXPECT_TRUE(f.IeTab->Enabled());
    EXPECT_TRUE(f.IeLabel->isEnabled());
    EXPECT_EQ(s.CookieTable->RecordCount(), 0u);
    EXPECT_FALSE(s.CookieTable->Filtered());
    EXPECT_EQ(s.DomainList->Count(), 0u);
    EXPECT_EQ(f.DataSource(), nullptr);
}

TEST(MainWindowStart, DiscoveryErrorsAreShownAndStartUpGoesOn) {
    FormHarness h;
    h.Discovery.Result.ChromeFound = true;
    h.Discovery.Result.ChromeProfileDir = "/somewhere";
    h.Discovery.Result.Errors = {"Cannot open file \"profiles.ini\"."};
    TForm1& f = h.Build();
    ASSERT_EQ(h.Boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(h.Boxes.ShownBoxes()[0].Text, "Cannot open file \"profiles.ini\".");
    EXPECT_TRUE(f.State().ChromeFound);
    EXPECT_TRUE(f.ChTab->Enabled());
    EXPECT_FALSE(f.FxTab->Enabled());
    ASSERT_NE(f.State().CookieTable, nullptr);
    ASSERT_NE(f.State().DomainList, nullptr);
}

TEST(MainWindowLoad, NoCookieSourceEndsInListedWithTheEmptyNotice) {
    FormHarness h;
    TForm1& f = h.Build();
    f.show();
    QTest::mouseClick(f.GetCookieListsButton, Qt::LeftButton);
    EXPECT_FALSE(f.GetCookieListsButton->isVisible());
    EXPECT_TRUE(f.ScanCookiesButton->isVisible());
    EXPECT_TRUE(f.ScanCookiesButton->isEnabled());
    EXPECT_EQ(f.ScanCookiesButton->pos(), QPoint(16, 428));
    EXPECT_FALSE(f.Label1->isVisible());
    EXPECT_FALSE(f.IeGrid->isVisible());
    EXPECT_TRUE(f.Label4->isVisible());
    EXPECT_EQ(f.Label4->text(), "Cookies not found");
    EXPECT_TRUE(f.State().CookieTable->Filtered());
    EXPECT_EQ(f.State().CookieTable->Filter(), "Browser='0' ");
    EXPECT_NE(f.DataSource(), nullptr);
    EXPECT_TRUE(f.IeLabel->isEnabled());
    EXPECT_TRUE(f.ChLabel->isEnabled()) << "labels come back after the load, found or not";
    EXPECT_FALSE(f.ChTab->Enabled());
}

TEST(MainWindowLoad, CancelledGuardKeepsTheStartPhaseAndALaterClickLoads) {
    FormHarness h;
    h.Processes = test::FakeProcessList({{"chrome"}, {}});  // closed before the second click
    h.Boxes.Answer(MessageResult::Cancel);
    TForm1& f = h.Build();
    f.show();
    QTest::mouseClick(f.GetCookieListsButton, Qt::LeftButton);
    EXPECT_TRUE(f.GetCookieListsButton->isVisible());
    EXPECT_TRUE(f.GetCookieListsButton->isEnabled());
    EXPECT_FALSE(f.State().CookieTable->Filtered());
    QTest::mouseClick(f.GetCookieListsButton, Qt::LeftButton);
    EXPECT_TRUE(f.ScanCookiesButton->isVisible());
}

TEST(MainWindowFlow, EmptyAnalysisEndsWithNoTrackersAndExit) {
    FormHarness h;
    TForm1& f = h.Build();
    f.show();
    QTest::mouseClick(f.GetCookieListsButton, Qt::LeftButton);
    QTest::mouseClick(f.ScanCookiesButton, Qt::LeftButton);
    // The worker runs its completion step through the hand-over; wait for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.ExitButton->isVisible(); }));
    EXPECT_EQ(f.ExitButton->pos(), QPoint(16, 428));
    EXPECT_FALSE(f.ScanCookiesButton->isVisible());
    EXPECT_FALSE(f.JvProgressBar1->isVisible());
    const auto boxes = h.Boxes.ShownBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().Text, "No tracking cookies found!");
    EXPECT_EQ(boxes.back().Title, "Error");
    EXPECT_EQ(f.State().CookieTable->IndexName(), "SeverIdx");
}

// While the guard's box is open the window stays usable; a second click on the same button
// then must not run the phase a second time.
TEST(MainWindowLoad, ASecondClickWhileTheGuardsBoxIsOpenDoesNothing) {
    struct ClickingBoxes : test::ScriptedMessageBoxes {
        std::function<void()> whileOpen;
        MessageResult Show(const std::string& text, const std::string& title, MessageButtons buttons,
                           MessageIcon icon) override {
            if (whileOpen) std::exchange(whileOpen, nullptr)();
            return ScriptedMessageBoxes::Show(text, title, buttons, icon);
        }
    } boxes;
    FormHarness h;
    h.BoxesUsed = &boxes;
    // The user closes the browser and, before answering the box, clicks again.
    h.Processes = test::FakeProcessList({{"firefox"}, {}});
    TForm1& f = h.Build();
    AppendCookieRecord(*f.State().CookieTable, *f.State().DomainList, "a", "n", "ie.test", "/", IeBrowser);
    f.show();
    boxes.whileOpen = [&] { QTest::mouseClick(f.GetCookieListsButton, Qt::LeftButton); };
    QTest::mouseClick(f.GetCookieListsButton, Qt::LeftButton);
    EXPECT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_TRUE(f.ScanCookiesButton->isVisible());
    EXPECT_EQ(f.State().CookieTable->RecordCount(), 1u);
}

struct ProgressCase {
    std::int32_t index;
    std::int32_t total;
    std::int32_t position;
};

class ProgressPositionTest : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressPositionTest, FollowsTheIntegerFormula) {
    EXPECT_EQ(ProgressPosition(GetParam().index, GetParam().total), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressPositionTest,
                         testing::Values(ProgressCase{0, 3, 0}, ProgressCase{1, 3, 33}, ProgressCase{2, 3, 66},
                                         ProgressCase{3, 3, 99}, ProgressCase{1, 1, 100}, ProgressCase{99, 100, 99},
                                         ProgressCase{100, 150, 100}, ProgressCase{149, 150, 100},
                                         ProgressCase{199, 250, 99}, ProgressCase{200, 250, 100},
                                         ProgressCase{249, 250, 100}, ProgressCase{5, 0, 0}));

}  // namespace
}  // namespace cw
