#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <future>

#include "gui/QtMainThread.h"
#include "gui/UpdateDialog.h"
#include "gui/UpdateSequence.h"
#include "support/FileBytes.h"
#include "support/MinimalPe.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SigningKit.h"
#include "support/TempDir.h"
#include "support/UrlTableHttpClient.h"
#include "support/gui/QtTestEnvironment.h"

namespace cw {
namespace {

using test::SigningKit;
using test::UrlTableHttpClient;

constexpr const char* kSite = "http://127.0.0.1:18080";
constexpr const char* kInstallerUrl = "http://127.0.0.1:18080/downloads/Crumbwarden.exe";

class RunUpdateTest : public testing::Test {
protected:
    // Runs the whole sequence against the fake site; returns when the end of the program is requested.
    void Run(QWidget* mainWindow = nullptr) {
        Settings settings;
        settings.siteBaseUrl = kSite;
        settings.extraCaFile = SigningKit::shared().caFile();
        settings.updatePublisher = test::kTestPublisher;
        runUpdate(UpdateServices{settings, boxes_, gui_,
                                 [this] { return std::make_unique<test::ForwardingHttpClient>(client_); }, desktop_,
                                 [this] { ++quitRequests_; }, installerPath_, mainWindow});
    }

    void expectRefused(const std::vector<std::string>& messagesBefore = {}) {
        EXPECT_TRUE(desktop_.openedFiles.empty());
        EXPECT_FALSE(std::filesystem::exists(installerPath_));
        const auto shown = boxes_.shownBoxes();
        ASSERT_EQ(shown.size(), messagesBefore.size() + 1);
        for (std::size_t i = 0; i < messagesBefore.size(); ++i) {
            EXPECT_NE(shown[i].text.find(messagesBefore[i]), std::string::npos) << shown[i].text;
            EXPECT_EQ(shown[i].buttons, MessageButtons::Ok);
        }
        EXPECT_EQ(shown.back().text, "The downloaded update failed verification and was not installed.");
        EXPECT_EQ(shown.back().title, "Error");
        EXPECT_EQ(quitRequests_, 1);
    }

    test::TempDir dir_;
    std::string installerPath_ = dir_ / "update.exe";
    std::shared_ptr<UrlTableHttpClient> client_ = std::make_shared<UrlTableHttpClient>();
    UrlTableHttpClient& site_ = *client_;
    QtMainThread gui_;
    test::ScriptedMessageBoxes boxes_;
    test::FakeDesktop desktop_;
    int quitRequests_ = 0;
};

TEST_F(RunUpdateTest, StartsAnInstallerSignedByThePublisher) {
    const std::string installer = SigningKit::shared().signedImage("publisher");
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(installer));
    test::writeFile(installerPath_, std::string(5000, 'o'));  // left from an earlier run

    Run();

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

TEST_P(RefusedInstallerTest, IsDeletedAndNotStarted) {
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(GetParam().installer()));
    Run();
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
                                    image[0x300] ^= 1;
                                    return image;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunUpdateTest, DownloadBrokenHalfWayShowsWhyThenRefusesThePartialFile) {
    const std::string installer = SigningKit::shared().signedImage("publisher");
    site_.serve(kInstallerUrl,
                UrlTableHttpClient::breaksAfter(installer, installer.size() / 2, "Connection reset by peer"));
    Run();
    expectRefused({"Connection reset by peer"});
}

TEST_F(RunUpdateTest, MissingInstallerOnTheSiteIsRefused) {
    Run();
    expectRefused({"404 Not Found"});
}

TEST_F(RunUpdateTest, UnwritableFolderFailsClearlyAndStartsNothing) {
    test::writeFile(dir_ / "not-a-folder", "a file where the program's folder should be");
    installerPath_ = dir_ / "not-a-folder/update.exe";
    site_.serve(kInstallerUrl, UrlTableHttpClient::body(SigningKit::shared().signedImage("publisher")));

    Run();

    expectRefused({"The update cannot be saved as " + installerPath_ + ": Not a directory."});
    EXPECT_TRUE(site_.requested().empty());
    EXPECT_EQ(test::readFileBytes(dir_ / "not-a-folder"), "a file where the program's folder should be");
}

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
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> atFirstChunk{false};
        site_.onChunk = [&](std::size_t bytes) {
            if (bytes != 100) return;
            atFirstChunk = true;
            released.wait_for(std::chrono::seconds(10));
        };

        Seen seen;
        QTimer look;
        int ticks = 0;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!atFirstChunk && ++ticks < 500) return;
            look.stop();
            if (auto* dialog = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget())) {
                seen.held = atFirstChunk;
                seen.position = dialog->pos();
                seen.modal = dialog->isModal() && dialog->isVisible();
                auto* bar = dialog->findChild<QProgressBar*>("progressBar");
                seen.barValue = bar->value();
                seen.barMaximum = bar->maximum();
            }
            seen.mainWindowVisible = mainWindow && mainWindow->isVisible();
            release.set_value();
        });
        look.start(10);
        Run(mainWindow);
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
    const QPoint centred =
        fromTheLink ? QPoint(80 + (644 - 348) / 2, 50 + (483 - 100) / 2)
                    : QPoint(screen.x() + (screen.width() - 348) / 2, screen.y() + (screen.height() - 100) / 2);
    EXPECT_EQ(seen.position, centred);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.mainWindowVisible, fromTheLink);
    EXPECT_EQ(seen.barValue, 100);
    EXPECT_EQ(desktop_.openedFiles, std::vector<std::string>{installerPath_});
    EXPECT_EQ(quitRequests_, 1);
}

INSTANTIATE_TEST_SUITE_P(Callers, DialogOnScreenTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "FromTheLink" : "AtStartUp"; });

}  // namespace
}  // namespace cw
