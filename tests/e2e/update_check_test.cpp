#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "EndToEndWindow.h"
#include "QtTestEnvironment.h"
#include "gui/UpdateDialog.h"
#include "platform/CurlHttpClient.h"
#include "support/FileBytes.h"
#include "support/LoopbackPort.h"
#include "support/SigningKit.h"

namespace cw {
namespace {

using test::ReferenceService;
using test::ReferenceServiceOptions;

constexpr const char* kVersionPage = "/downloads/version.php";

// The version check with the main window's own client against the reference service's site.
class UpdateCheckTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ReferenceService::available()) GTEST_SKIP() << "built without the reference service";
    }

    void start(const std::string& versionBody, std::optional<std::string> installer = std::nullopt) {
        ReferenceServiceOptions options;
        options.versionBody = versionBody;
        options.installer = std::move(installer);
        service_ = std::make_unique<ReferenceService>(options);
        window_ = std::make_unique<test::EndToEndWindow>(service_.get());
        window_->harness.appVersion = "1.0.0.0";
    }

    std::unique_ptr<ReferenceService> service_;
    std::unique_ptr<test::EndToEndWindow> window_;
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
    EXPECT_FALSE(f.endRequested());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(test::loadButton(f)->isVisible());
    EXPECT_TRUE(window_->harness.boxes.shownBoxes().empty());
    EXPECT_EQ(service_->requestCount(kVersionPage), c.reachesTheSite ? 1 : 0);

    QTest::mouseClick(test::updateLink(f), Qt::LeftButton, {}, QPoint(5, 5));

    const auto boxes = window_->harness.boxes.shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No updates available.");
    EXPECT_EQ(boxes[0].title, "Message");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(service_->requestCount(kVersionPage), c.reachesTheSite ? 2 : 0);
    EXPECT_EQ(service_->requestCount("/downloads/Crumbwarden.exe"), 0);
    EXPECT_FALSE(f.endRequested());
    EXPECT_TRUE(window_->harness.desktop.openedFiles.empty());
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
    auto& h = window_->harness;
    h.config.extraCaFile = test::SigningKit::shared().caFile();
    h.config.updatePublisher = test::kTestPublisher;
    h.installerPath = folder / "update.exe";
    const Settings config = h.config;
    h.makeDialogHttp = [config] {
        return makeCurlHttpClient({HttpClientRole::UpdateDialog, config.extraCaFile, {}, config.connectTimeoutMs});
    };
    MainWindow& f = window_->build();
    ASSERT_FALSE(f.endRequested());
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
    look.stop();

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(dialogAt, QPoint(80 + (644 - 348) / 2, 50 + (483 - 100) / 2)) << "centred over the main window";
    EXPECT_EQ(service_->requestCount("/downloads/Crumbwarden.exe"), 1);
    EXPECT_EQ(h.desktop.openedFiles, std::vector<std::string>{h.installerPath});
    EXPECT_EQ(test::readFileBytes(h.installerPath), installer);
    EXPECT_TRUE(h.boxes.shownBoxes().empty());
    EXPECT_TRUE(f.endRequested());
    QTest::qWait(20);  // lets the posted end request go by
}

}  // namespace
}  // namespace cw
