#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>

#include "QtTestEnvironment.h"
#include "RealBoxClicker.h"
#include "ServiceWindowTest.h"
#include "gui/QtMessageBoxes.h"
#include "gui/windows/UpdateDialog.h"
#include "platform/CurlHttpClient.h"
#include "support/FileBytes.h"
#include "support/LoopbackPort.h"
#include "support/MisbehavingSite.h"
#include "support/SigningKit.h"

namespace cw {
namespace {

constexpr const char* kVersionPage = "/downloads/version.php";

// The version check with the main window's own client against the reference service's site.
class UpdateCheckTest : public test::ServiceWindowTest {
protected:
    void start(const std::string& versionBody, std::optional<std::string> installer = std::nullopt) {
        test::ReferenceServiceOptions options;
        options.versionBody = versionBody;
        options.installer = std::move(installer);
        ServiceWindowTest::start(std::move(options));
        window_->harness.appVersion = "1.0.0.0";
    }

    // The Windows style, which this platform's build does not take: the update dialog's own libcurl
    // client downloads the installer into the folder, and our publisher's signature is checked.
    void takeInstallers(const test::TempDir& folder) {
        auto& h = window_->harness;
        h.config.updateStyle = UpdateStyle::Installer;
        h.config.extraCaFile = test::SigningKit::shared().caFile();
        h.config.updatePublisher = test::kTestPublisher;
        h.installerPath = folder / "update.exe";
        const Settings config = h.config;
        h.makeDialogHttp = [config] { return makeCurlHttpClient(HttpClientRole::UpdateDialog, config); };
    }
};

struct NoUpdateCase {
    const char* name;
    const char* fault;    // a fault switch on the version page; nullptr for none
    bool reachesTheSite;  // false: the site is a port nobody answers on
};

class NoUpdateTest : public UpdateCheckTest, public testing::WithParamInterface<NoUpdateCase> {};

// Start-up opens the window without a word, and the link says there is nothing to get.
TEST_P(NoUpdateTest, StartUpOpensNormallyAndTheLinkSaysNoUpdates) {
    const NoUpdateCase& c = GetParam();
    // Where the page is not served as it should be, it would name another version.
    start(c.fault || !c.reachesTheSite ? "2.0.0.0" : "1.0.0.0");
    if (c.fault) service_->setFault(std::string(c.fault) + "&path=" + kVersionPage + "&count=0");
    test::LoopbackPort refusing(test::LoopbackPort::Mode::Refusing);
    if (!c.reachesTheSite) window_->harness.config.siteBaseUrl = "http://127.0.0.1:" + std::to_string(refusing.port());

    MainWindow& f = window_->build();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(test::loadButton(f)->isVisible());
    if (c.reachesTheSite) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return service_->requestCount(kVersionPage) == 1; }));
    }
    EXPECT_FALSE(test::updateChecker(f)->programEnding());
    EXPECT_TRUE(window_->harness.boxes.shownBoxes().empty());
    EXPECT_EQ(service_->requestCount(kVersionPage), c.reachesTheSite ? 1 : 0);

    QTest::mouseClick(test::updateLink(f), Qt::LeftButton, {}, QPoint(5, 5));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->harness.boxes.shownBoxes().empty(); }));
    const auto boxes = window_->harness.boxes.shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No updates available.");
    EXPECT_EQ(boxes[0].title, "Message");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(service_->requestCount(kVersionPage), c.reachesTheSite ? 2 : 0);
    EXPECT_EQ(service_->requestCount("/downloads/Crumbwarden.exe"), 0);
    EXPECT_FALSE(test::updateChecker(f)->programEnding());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(window_->harness.desktop.openedFiles.empty());
    EXPECT_TRUE(window_->harness.desktop.openedUrls.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, NoUpdateTest,
                         testing::Values(NoUpdateCase{"SameVersion", nullptr, true},
                                         NoUpdateCase{"NotFound", "kind=status&code=404", true},
                                         NoUpdateCase{"Redirect", "kind=redirect&location=/downloads/new.php", true},
                                         NoUpdateCase{"NoNetwork", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A version published while the program runs: the link opens the update dialog over the window,
// the dialog's own client fetches the installer, which is ours, so it is started and the program ends.
TEST_F(UpdateCheckTest, ANewVersionFromTheLinkRunsTheUpdate) {
    const std::string installer = test::SigningKit::shared().signedImage("publisher");
    start("1.0.0.0", installer);
    // Slow enough that the dialog is surely on screen while the download runs.
    service_->setFault("kind=delay&ms=300&path=/downloads/Crumbwarden.exe");
    test::TempDir folder;
    takeInstallers(folder);
    auto& h = window_->harness;
    MainWindow& f = window_->build();
    // The start-up check has had the old version before the new one is published.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service_->requestCount(kVersionPage) == 1; }));
    ASSERT_FALSE(test::updateChecker(f)->programEnding());
    f.move(80, 50);
    service_->setVersionBody("1.1.0.0");

    QPoint dialogAt;
    bool dialogSeen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            dialogSeen = true;
            dialogAt = dialog->pos();
            look.stop();
        }
    });
    look.start(10);
    QTest::mouseClick(test::updateLink(f), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.desktop.openedFiles.empty(); }));
    look.stop();

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(dialogAt, QPoint(80 + (644 - 348) / 2, 50 + (483 - 100) / 2)) << "centred over the main window";
    EXPECT_EQ(service_->requestCount("/downloads/Crumbwarden.exe"), 1);
    EXPECT_EQ(h.desktop.openedFiles, std::vector<std::string>{h.installerPath});
    EXPECT_EQ(test::readFileBytes(h.installerPath), installer);
    EXPECT_TRUE(h.boxes.shownBoxes().empty());
    EXPECT_TRUE(test::updateChecker(f)->programEnding());
    QTest::qWait(20);  // lets the posted end request go by
}

// At start-up, once the main window shows, the site offers a version whose installer it does not
// have: the download's failure box comes up over the update dialog and takes the user's click, the
// dialog closes, the refusal is answered, and the program ends.
TEST_F(UpdateCheckTest, AtStartUpAFailedDownloadIsAnsweredAndTheProgramEnds) {
    start("9.9.9.9");
    test::TempDir folder;
    takeInstallers(folder);
    auto& h = window_->harness;
    QtMessageBoxes realBoxes;
    h.boxesUsed = &realBoxes;
    test::RealBoxClicker clicker;

    MainWindow& f = window_->build();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return clicker.boxes().size() == 2 && test::updateChecker(f)->programEnding(); }));

    const auto& boxes = clicker.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("404 Not Found"), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(boxes[0].overUpdateDialog);
    EXPECT_TRUE(boxes[0].keptAboveIt);
    EXPECT_FALSE(boxes[0].stuck) << "the click on OK did not reach the box over the dialog";
    EXPECT_EQ(boxes[1].text, "The downloaded update failed verification and was not installed.");
    EXPECT_FALSE(boxes[1].overUpdateDialog);
    EXPECT_FALSE(boxes[1].stuck);
    EXPECT_EQ(service_->requestCount(kVersionPage), 1);
    EXPECT_EQ(service_->requestCount("/downloads/Crumbwarden.exe"), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(h.desktop.openedFiles.empty());
    EXPECT_FALSE(std::filesystem::exists(h.installerPath));
    // Delivers the posted end request now, so that no later test's event loop takes it.
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

// A site that takes a connection and never answers: reached once a check's request has come, gaveUp
// once the client has closed it.
struct SilentSite {
    std::atomic<bool> reached{false};
    std::atomic<bool> gaveUp{false};
    test::MisbehavingSite site{[this](test::SiteConnection& connection) {
        reached = true;
        gaveUp = connection.waitForClose(test::MisbehavingSite::kLifetime);
    }};
};

// A site that takes the version check's connection and never answers: the window shows at once and
// works while the check waits, and closing it ends the check instead of waiting for it.
TEST_F(UpdateCheckTest, ASilentSiteAtStartUpNeitherHoldsTheWindowBackNorItsClose) {
    start("2.0.0.0");
    SilentSite silent;
    window_->harness.config.siteBaseUrl = silent.site.url("");

    MainWindow& f = window_->build();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(silent.gaveUp) << "the window showed only after the check had given up";
    ASSERT_TRUE(window_->load());
    EXPECT_TRUE(test::analyseButton(f)->isVisible());
    QTest::mouseClick(test::helpLink(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window_->harness.desktop.openedUrls.size(), 1u) << "the help link answers";

    // On a busy machine the check may not have connected yet; closing must end one that waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.reached.load(); }));
    EXPECT_FALSE(silent.gaveUp);
    f.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.gaveUp.load(); }, 15000)) << "the check outlived the window";
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(window_->harness.boxes.shownBoxes().empty());
    EXPECT_TRUE(window_->harness.desktop.openedFiles.empty());
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

// The link's check waits on a silent site without holding the window: the click comes back at
// once, the window answers meanwhile, and closing it ends the check without a late box.
TEST_F(UpdateCheckTest, ASilentSiteNeitherHoldsTheLinkNorTheWindow) {
    start("2.0.0.0");
    SilentSite silent;
    window_->harness.config.siteBaseUrl = silent.site.url("");

    MainWindow& f = window_->build();
    QTest::mouseClick(test::updateLink(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window_->harness.boxes.shownBoxes().empty()) << "the click waited for the check's answer";
    QTest::mouseClick(test::updateLink(f), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(test::helpLink(f), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window_->harness.desktop.openedUrls.size(), 1u) << "the help link answers";

    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.reached.load(); }));
    f.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.gaveUp.load(); }, 15000)) << "the checks outlived the window";
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    EXPECT_TRUE(window_->harness.boxes.shownBoxes().empty());
    EXPECT_TRUE(window_->harness.desktop.openedFiles.empty());
}

struct NoticeCase {
    const char* name;
    const char* offered;  // the version page
    bool fromTheLink;     // else at start-up, once the main window shows
    const char* told;     // the one box; nullptr: none
    bool pageOpened;
};

class UpdateNoticeTest : public UpdateCheckTest, public testing::WithParamInterface<NoticeCase> {};

// This platform's build leaves installing to the package manager: a newer version is named in a box
// and the download page opens through the desktop; nothing is downloaded and the program goes on.
// The boxes are the real ones, answered with the mouse.
TEST_P(UpdateNoticeTest, NamesTheNewVersionAndOpensTheDownloadPage) {
    const NoticeCase& c = GetParam();
    ASSERT_EQ(buildTimeSettings().updateStyle, UpdateStyle::Notice);
    start(c.fromTheLink ? "1.0.0.0" : c.offered);
    auto& h = window_->harness;
    QtMessageBoxes realBoxes;
    h.boxesUsed = &realBoxes;
    test::RealBoxClicker clicker;

    MainWindow& f = window_->build();
    // The start-up check has ended once its request was answered and its box, if any, came.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return service_->requestCount(kVersionPage) == 1 && (c.fromTheLink || !c.told || clicker.boxes().size() == 1);
    }));
    if (c.fromTheLink) {
        ASSERT_TRUE(clicker.boxes().empty());
        service_->setVersionBody(c.offered);
        test::userClick(f.findChild<QWidget*>("updateLink"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return clicker.boxes().size() == 1 && h.desktop.openedUrls.size() == (c.pageOpened ? 1u : 0u); }));
    }

    const std::vector<std::string> told = c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{};
    EXPECT_EQ(clicker.texts(), told);
    for (const auto& box : clicker.boxes()) EXPECT_FALSE(box.stuck) << box.text;
    const std::vector<std::string> opened =
        c.pageOpened ? std::vector<std::string>{service_->siteBaseUrl() + "/downloads/"} : std::vector<std::string>{};
    EXPECT_EQ(h.desktop.openedUrls, opened);
    EXPECT_TRUE(h.desktop.openedFiles.empty());
    EXPECT_EQ(service_->requestCount(kVersionPage), c.fromTheLink ? 2 : 1);
    EXPECT_EQ(service_->requestCount("/downloads/Crumbwarden.exe"), 0);
    EXPECT_FALSE(test::updateChecker(f)->programEnding());
    EXPECT_TRUE(f.isVisible());

    // The program goes on: the load still works.
    ASSERT_TRUE(window_->load());
    EXPECT_TRUE(f.findChild<QWidget*>("analyseButton")->isVisible());
}

constexpr const char* kNewVersionTold = "Crumbwarden 1.2.0.0 is available. The download page opens in your browser.";

INSTANTIATE_TEST_SUITE_P(Checks, UpdateNoticeTest,
                         testing::Values(NoticeCase{"NewerAtStartUp", "1.2.0.0", false, kNewVersionTold, true},
                                         NoticeCase{"NewerFromTheLink", "1.2.0.0", true, kNewVersionTold, true},
                                         NoticeCase{"SameAtStartUp", "1.0.0.0", false, nullptr, false},
                                         NoticeCase{"SameFromTheLink", "1.0.0.0", true, "No updates available.",
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
