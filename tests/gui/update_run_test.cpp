/*
 * Exercises runUpdate from start to finish: it fetches the installer from a scripted site, checks
 * its signature with the test signing kit, and then either opens it through the fake desktop or
 * shows a refusal box, and in both cases it asks once for the program to end. RunUpdateTest builds
 * the settings and services for each run and records the quit requests. Its members hold the HTTP
 * client, the boxes, the target path and a promise that can pause the download. Each test sets up
 * the site, the held chunk and any polling QTimer before calling runSequence. Timers started
 * before that call fire inside the update dialog's own event loop while runSequence is still
 * running.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <future>

#include "gui/QtMessageBoxes.h"
#include "gui/windows/UpdateDialog.h"
#include "gui/windows/UpdateSequence.h"
#include "platform/CurlHttpClient.h"
#include "support/FileBytes.h"
#include "support/MinimalPe.h"
#include "support/MisbehavingSite.h"
#include "support/SigningKit.h"
#include "support/TempDir.h"
#include "support/UrlTableHttpClient.h"
#include "support/gui/QtTestEnvironment.h"
#include "support/gui/RealBoxClicker.h"
#include "support/gui/ScriptedMessageBoxes.h"

namespace cw {
namespace {

using test::SigningKit;
using test::UrlTableHttpClient;

// The installer URL below sits under this base, so every request in the table-driven tests goes to
// kInstallerUrl.
constexpr const char* kSite = "http://127.0.0.1:18080";
constexpr const char* kInstallerUrl = "http://127.0.0.1:18080/downloads/Crumbwarden.exe";

// Shared fixture. Each test changes the members it needs, such as the served URLs, installerPath_,
// dialogClient_ or siteBaseUrl_, before it calls runSequence.
class RunUpdateTest : public testing::Test {
protected:
    // Runs the whole sequence against the fake site; returns when the end of the program is requested.
    void runSequence(QWidget* mainWindow = nullptr) { runSequence(boxes_, mainWindow); }

    // This overload lets RealBoxesTest pass real Qt boxes instead of the scripted ones in boxes_.
    void runSequence(MessageBoxes& boxes, QWidget* mainWindow) {
        Settings settings;
        settings.siteBaseUrl = siteBaseUrl_;
        settings.extraCaFile = SigningKit::shared().caFile();
        settings.updatePublisher = test::kTestPublisher;
        // The factory wraps dialogClient_ in a forwarding client on each call. Reassigning
        // dialogClient_ before the run, as the stall test does, therefore changes what the dialog
        // downloads through. The quit callback only counts how often it is called.
        runUpdate(UpdateServices{settings, boxes,
                                 [this] { return std::make_unique<test::ForwardingHttpClient>(dialogClient_); },
                                 desktop_, [this] { ++quitRequests_; }, installerPath_, mainWindow});
    }

    // Checks the shape shared by every refused run: nothing opened, no file left, each expected
    // message as an OK box in order, then the refusal, then one quit.
    void expectRefused(const std::vector<std::string>& messagesBefore = {}) {
        EXPECT_TRUE(desktop_.openedFiles.empty());
        EXPECT_FALSE(std::filesystem::exists(installerPath_));
        const auto shown = boxes_.shownBoxes();
        // There is exactly one box per expected earlier message plus the final refusal. Earlier
        // boxes are matched by position and by substring.
        ASSERT_EQ(shown.size(), messagesBefore.size() + 1);
        for (std::size_t i = 0; i < messagesBefore.size(); ++i) {
            EXPECT_NE(shown[i].text.find(messagesBefore[i]), std::string::npos) << shown[i].text;
            EXPECT_EQ(shown[i].buttons, MessageButtons::Ok);
        }
        // The refusal text is the same whatever the cause, whether a bad signature, a broken
        // download, a missing file or an unwritable folder.
        EXPECT_EQ(shown.back().text, "The downloaded update failed verification and was not installed.");
        EXPECT_EQ(shown.back().title, "Error");
        EXPECT_EQ(quitRequests_, 1);
    }

    // Holds the download after its first chunk until the test calls release_.set_value().
    void holdAtFirstChunk() {
        // The download thread calls this hook, so the GUI thread's polling timer sees it only
        // through atFirstChunk_.
        site_.onChunk = [this](std::size_t bytes) {
            // Only the call that reports 100 bytes blocks. Every other report passes straight
            // through.
            if (bytes != 100) return;
            atFirstChunk_ = true;
            // The wait is capped at ten seconds, so a test that never releases cannot hang the
            // download thread for good.
            released_.wait_for(std::chrono::seconds(10));
        };
    }

    test::TempDir dir_;
    // Members are initialised in declaration order, so dir_ must stay above installerPath_, as
    // client_ stays above site_ and release_ above released_.
    std::string installerPath_ = dir_ / "update.exe";
    std::shared_ptr<UrlTableHttpClient> client_ = std::make_shared<UrlTableHttpClient>();
    UrlTableHttpClient& site_ = *client_;
    // Starts as the same table client the tests configure through site_. The stall test swaps in a
    // real curl client.
    std::shared_ptr<HttpClient> dialogClient_ = client_;  // what the dialog's client asks
    std::string siteBaseUrl_ = kSite;
    test::ScriptedMessageBoxes boxes_;
    test::FakeDesktop desktop_;
    int quitRequests_ = 0;
    std::promise<void> release_;
    // A shared_future lets the download thread wait while the GUI thread fulfils release_.
    std::shared_future<void> released_ = release_.get_future().share();
    // Atomic because the download thread sets it and the GUI thread's timer reads it.
    std::atomic<bool> atFirstChunk_{false};
};

TEST_F(RunUpdateTest, StartsAnInstallerSignedByThePublisher) {
    const std::string installer = SigningKit::shared().signedImage("publisher");
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(installer));
    // Five thousand stale bytes. The byte check below shows the download replaces this file rather
    // than appending to it.
    test::writeFile(installerPath_, std::string(5000, 'o'));  // left from an earlier run

    runSequence();

    // One request and no retries: a good installer is fetched exactly once.
    EXPECT_EQ(site_.requested(), std::vector<std::string>{kInstallerUrl});
    EXPECT_EQ(desktop_.openedFiles, std::vector<std::string>{installerPath_});
    EXPECT_EQ(test::readFileBytes(installerPath_), installer);
    EXPECT_TRUE(boxes_.shownBoxes().empty());
    EXPECT_EQ(quitRequests_, 1);
}

struct RefusedCase {
    const char* name;
    std::function<std::string()> installer;
};

class RefusedInstallerTest : public RunUpdateTest, public testing::WithParamInterface<RefusedCase> {};

// The image is built inside the test through the case's function, so the shared signing kit is
// used only when a case runs.
TEST_P(RefusedInstallerTest, IsDeletedAndNotStarted) {
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(GetParam().installer()));
    runSequence();
    expectRefused();
}

INSTANTIATE_TEST_SUITE_P(
    Installers, RefusedInstallerTest,
    testing::Values(RefusedCase{"OtherPublisher", [] { return SigningKit::shared().signedImage("other"); }},
                    RefusedCase{"UntrustedCa", [] { return SigningKit::shared().signedImage("rogue"); }},
                    RefusedCase{"Unsigned", [] { return test::minimalPeImage(); }},
                    RefusedCase{"Tampered",
                                [] {
                                    std::string image = SigningKit::shared().signedImage("publisher");
                                    // Flips one bit at a fixed offset of a publisher-signed image,
                                    // so the signature stays but no longer matches the content.
                                    image[0x300] ^= 1;
                                    return image;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The site sends half the signed image and then fails. The failure box comes first, then the
// refusal.
TEST_F(RunUpdateTest, DownloadBrokenHalfWayShowsWhyThenRefusesThePartialFile) {
    const std::string installer = SigningKit::shared().signedImage("publisher");
    site_.serve(kInstallerUrl,
                UrlTableHttpClient::breaksAfter(installer, installer.size() / 2, "Connection reset by peer"));
    runSequence();
    expectRefused({"Connection reset by peer"});
}

// No URL is served, so the table client answers 404.
TEST_F(RunUpdateTest, MissingInstallerOnTheSiteIsRefused) {
    runSequence();
    expectRefused({"404 Not Found"});
}

// A regular file stands where the installer's parent folder should be.
TEST_F(RunUpdateTest, UnwritableFolderFailsClearlyAndStartsNothing) {
    test::writeFile(dir_ / "not-a-folder", "a file where the download folder should be");
    installerPath_ = dir_ / "not-a-folder/update.exe";
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(SigningKit::shared().signedImage("publisher")));

    runSequence();

    expectRefused(
        {"The update cannot be saved: someone else's file or link stands at \"" + dir_ / "not-a-folder" + "\""});
    // The folder check happens before the download, so the site sees no request.
    EXPECT_TRUE(site_.requested().empty());
    // The file in the way is left with its original content.
    EXPECT_EQ(test::readFileBytes(dir_ / "not-a-folder"), "a file where the download folder should be");
}

struct CancelCase {
    const char* name;
    std::function<void(QDialog&)> giveUp;
};

class CancelledDownloadTest : public RunUpdateTest, public testing::WithParamInterface<CancelCase> {};

// The user gives the download up half-way: the dialog closes, the partial file goes, nothing is
// started and no box explains what the user did.
TEST_P(CancelledDownloadTest, StopsTheDownloadDeletesThePartialFileAndStartsNothing) {
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(SigningKit::shared().signedImage("publisher")));
    holdAtFirstChunk();
    bool partialFileSeen = false;
    bool gaveUp = false;
    QTimer look;
    int ticks = 0;
    // Polls every 10 ms from inside the dialog's event loop until the download is held and the
    // dialog is visible. It gives up after 500 ticks, about five seconds.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget());
        // When the ticks run out without a dialog, gaveUp stays false and the assertion below
        // reports it.
        if (!(atFirstChunk_ && dialog && dialog->isVisible()) && ++ticks < 500) return;
        // Stopping first keeps release_.set_value from running twice, which would throw.
        look.stop();
        partialFileSeen = std::filesystem::exists(installerPath_);
        if (dialog) {
            GetParam().giveUp(*dialog);
            gaveUp = true;
        }
        // Released whether or not the dialog was found, so the held download thread goes on at
        // once instead of waiting out its ten seconds.
        release_.set_value();
    });
    look.start(10);

    runSequence();

    ASSERT_TRUE(gaveUp) << "the dialog was not seen while the download was held";
    EXPECT_TRUE(partialFileSeen);
    EXPECT_FALSE(std::filesystem::exists(installerPath_));
    EXPECT_TRUE(desktop_.openedFiles.empty());
    EXPECT_TRUE(boxes_.shownBoxes().empty());
    // No modal dialog may remain once the sequence has returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(site_.requested(), std::vector<std::string>{kInstallerUrl});
    EXPECT_EQ(quitRequests_, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelledDownloadTest,
                         testing::Values(CancelCase{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                                         CancelCase{"Closed", [](QDialog& d) { d.close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A site that announces the installer, sends its first kilobyte and then nothing more.
TEST_F(RunUpdateTest, StalledDownloadEndsWithTheFailureAndTheDialogCloses) {
    // A real socket server. It announces 100000 bytes, sends 1024, then keeps the connection open
    // without sending more until the client closes or the server's lifetime ends.
    test::MisbehavingSite stalling([](test::SiteConnection& connection) {
        // If the send fails, the connection is already gone and there is nothing to hold open.
        if (!connection.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(1024, 'M'))) return;
        connection.waitForClose(test::MisbehavingSite::kLifetime);
    });
    HttpClientConfig config;
    config.role = HttpClientRole::UpdateDialog;
    // A one-second stall limit keeps the test short. The failure box must contain "stalled".
    config.stallSeconds = 1;
    dialogClient_ = makeCurlHttpClient(config);
    // The installer URL is built from the base, so the download goes to the stalling server
    // instead of the URL table.
    siteBaseUrl_ = stalling.url("");

    runSequence();

    expectRefused({"stalled"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct FailedDownloadCase {
    const char* name;
    std::function<void(UrlTableHttpClient&)> serve;
    const char* message;  // part of the download's failure message
};

class RealBoxesTest : public RunUpdateTest, public testing::WithParamInterface<FailedDownloadCase> {};

// The download's failure box comes up while the modal dialog runs, which blocks every window that
// is not above it: the user's click must reach the box, or the dialog, which closes once it is
// answered, stays for good. Then the refusal comes, with the dialog gone. Both from the link and at start-up.
TEST_P(RealBoxesTest, AreAnsweredOverTheDialogAndTheSequenceEnds) {
    GetParam().serve(site_);
    QtMessageBoxes realBoxes;
    test::RealBoxClicker clicker;
    // Two rounds run in one test with the same site and boxes. quitRequests_ builds up across
    // them, hence 2 at the end.
    for (const bool fromTheLink : {true, false}) {
        SCOPED_TRACE(fromTheLink ? "from the link" : "at start-up");
        const std::size_t before = clicker.boxes().size();
        QWidget mainWindow;
        if (fromTheLink) mainWindow.show();

        runSequence(realBoxes, fromTheLink ? &mainWindow : nullptr);

        // The clicker keeps every box it has seen, so only those recorded after before belong to
        // this round.
        const std::vector<test::RealBoxClicker::Box> boxes(clicker.boxes().begin() + before, clicker.boxes().end());
        // Exactly two boxes per round: the download failure shown over the dialog, then the
        // refusal shown after the dialog is gone.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[0].text.find(GetParam().message), std::string::npos) << boxes[0].text;
        EXPECT_TRUE(boxes[0].overUpdateDialog);
        EXPECT_TRUE(boxes[0].keptAboveIt);
        EXPECT_FALSE(boxes[0].stuck) << "the click on OK did not reach the box over the dialog";
        EXPECT_EQ(boxes[1].text, kUpdateRefusedText);
        EXPECT_FALSE(boxes[1].overUpdateDialog);
        EXPECT_FALSE(boxes[1].modal) << "with no modal dialog open, a box blocks nothing";
        EXPECT_FALSE(boxes[1].stuck);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(desktop_.openedFiles.empty());
        EXPECT_FALSE(std::filesystem::exists(installerPath_));
    }
    EXPECT_EQ(quitRequests_, 2);
}

INSTANTIATE_TEST_SUITE_P(Failures, RealBoxesTest,
                         testing::Values(FailedDownloadCase{"NotFound", [](UrlTableHttpClient&) {}, "404 Not Found"},
                                         FailedDownloadCase{"ConnectionBroken",
                                                            [](UrlTableHttpClient& site) {
                                                                // The content does not matter, since the connection
                                                                // breaks after 2048 of these 4096 bytes.
                                                                const std::string installer = std::string(4096, 'i');
                                                                site.serve(
                                                                    kInstallerUrl,
                                                                    UrlTableHttpClient::breaksAfter(
                                                                        installer, 2048, "Connection reset by peer"));
                                                            },
                                                            "Connection reset by peer"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the test saw of the dialog while the download was held half-way.
struct Seen {
    bool held = false;
    QPoint position;
    bool modal = false;
    bool mainWindowVisible = false;
    int barValue = -1;
    int barMaximum = -1;
};

class DialogOnScreenTest : public RunUpdateTest, public testing::WithParamInterface<bool> {
protected:
    // Holds the download after its first chunk until the GUI thread has looked at the dialog.
    Seen runAndLook(QWidget* mainWindow) {
        const std::string installer = SigningKit::shared().signedImage("publisher");
        site_.serve(kInstallerUrl, UrlTableHttpClient::body(installer));
        holdAtFirstChunk();

        Seen seen;
        QTimer look;
        int ticks = 0;
        QObject::connect(&look, &QTimer::timeout, [&] {
            // The download does not wait for the bar: the first chunk is shown once it has come.
            auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget());
            // The bar's value is compared with the 100 bytes the hold lets through, so the test
            // waits until the bar has caught up with the held chunk.
            const bool shown = dialog && dialog->findChild<QProgressBar*>("progressBar")->value() == 100;
            // Proceeds once both the hold and the bar agree, or after 500 ticks of 10 ms. In the
            // second case seen.held may be false.
            if (!(atFirstChunk_ && shown) && ++ticks < 500) return;
            look.stop();
            if (dialog) {
                seen.held = atFirstChunk_;
                seen.position = dialog->pos();
                seen.modal = dialog->isModal() && dialog->isVisible();
                auto* bar = dialog->findChild<QProgressBar*>("progressBar");
                seen.barValue = bar->value();
                seen.barMaximum = bar->maximum();
            }
            seen.mainWindowVisible = mainWindow && mainWindow->isVisible();
            // Always released, so the download completes and runSequence below returns.
            release_.set_value();
        });
        look.start(10);
        runSequence(mainWindow);
        // The bar's maximum is the full installer size, so a value of 100 means 100 bytes
        // received.
        EXPECT_EQ(static_cast<std::size_t>(seen.barMaximum), installer.size());
        return seen;
    }
};

TEST_P(DialogOnScreenTest, IsCentredOverTheMainWindowOrTheScreenAndShowsProgress) {
    const bool fromTheLink = GetParam();
    QWidget mainWindow(nullptr, Qt::FramelessWindowHint);
    mainWindow.setGeometry(80, 50, 644, 483);
    if (fromTheLink) mainWindow.show();

    const Seen seen = runAndLook(fromTheLink ? &mainWindow : nullptr);

    ASSERT_TRUE(seen.held);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The dialog measures 348 by 100. Over the main window this gives (80 + 296 / 2, 50 + 383 / 2)
    // = (228, 241). At start-up it is centred on the primary screen. The main window is frameless,
    // so its geometry is its frame.
    const QPoint centred =
        fromTheLink ? QPoint(80 + (644 - 348) / 2, 50 + (483 - 100) / 2)
                    : QPoint(screen.x() + (screen.width() - 348) / 2, screen.y() + (screen.height() - 100) / 2);
    EXPECT_EQ(seen.position, centred);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.mainWindowVisible, fromTheLink);
    EXPECT_EQ(seen.barValue, 100);
    // After the release the download finishes and the verified installer is opened.
    EXPECT_EQ(desktop_.openedFiles, std::vector<std::string>{installerPath_});
    EXPECT_EQ(quitRequests_, 1);
}

INSTANTIATE_TEST_SUITE_P(Callers, DialogOnScreenTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "FromTheLink" : "AtStartUp"; });

}  // namespace
}  // namespace cw
