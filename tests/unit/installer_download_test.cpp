#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FakeHttpClient.h"
#include "support/FakeMainThread.h"
#include "support/FileBytes.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "update/windows/InstallerDownload.h"

namespace cw {
namespace {

using test::FakeHttpClient;

// Notes what the download told it and whether that came through the hand-over to the GUI thread.
struct NotedObserver : DownloadObserver {
    explicit NotedObserver(const test::FakeMainThread& main) : main_(main) {}
    void downloadBegins(std::int64_t total) override { note("begins " + std::to_string(total)); }
    void downloadProgress(std::int64_t bytes) override { note("progress " + std::to_string(bytes)); }
    void downloadFinished() override { note("finished"); }
    void note(std::string event) {
        events.push_back(std::move(event));
        steps.push_back(main_.steps());
    }
    std::vector<std::string> events;
    std::vector<int> steps;  // the hand-overs counted when each event came

private:
    const test::FakeMainThread& main_;
};

// A download into path over the fakes, whose client gives the one reply.
struct DownloadRun {
    DownloadRun(const std::string& path, FakeHttpClient::Reply reply)
        : download(observer, http, "http://127.0.0.1:1/setup.exe", path, main, boxes) {
        http.script(std::move(reply));
    }
    FakeHttpClient http;
    test::FakeMainThread main;
    test::ScriptedMessageBoxes boxes;
    NotedObserver observer{main};
    InstallerDownload download;  // last: it joins its worker before the fakes go
};

struct DownloadCase {
    const char* name;
    FakeHttpClient::Reply reply;
    bool writableFolder;
    bool succeeded;
    std::string box;  // empty: none
};

class InstallerDownloadTest : public testing::TestWithParam<DownloadCase> {};

// The download knows no dialog: it ends by telling its observer, after the failure's box if any.
TEST_P(InstallerDownloadTest, WritesTheInstallerOrTellsWhyAndAlwaysFinishes) {
    const auto& c = GetParam();
    test::TempDir dir;
    // A file standing where the download folder should be keeps the folder from being made.
    if (!c.writableFolder) test::writeFile(dir / "a-file", "not a folder");
    const std::string path = c.writableFolder ? dir / "update.exe" : dir / "a-file/update.exe";
    DownloadRun run(path, c.reply);
    auto& [http, main, boxes, observer, download] = run;
    download.start();
    download.join();

    EXPECT_EQ(download.succeeded(), c.succeeded);
    ASSERT_FALSE(observer.events.empty());
    EXPECT_EQ(observer.events.back(), "finished");
    EXPECT_EQ(observer.steps.back(), main.steps()) << "the end is told on the GUI thread";
    const auto shown = boxes.shownBoxes();
    if (c.box.empty()) {
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(test::readFileBytes(path), c.reply.text);
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find(c.box), std::string::npos) << shown[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, InstallerDownloadTest,
    testing::Values(DownloadCase{"Complete", FakeHttpClient::answer("MZ installer"), true, true, ""},
                    DownloadCase{"RefusedByTheSite", FakeHttpClient::fail("HTTP/1.1 404 Not Found"), true, false,
                                 "HTTP/1.1 404 Not Found"},
                    DownloadCase{"FolderNotWritable", FakeHttpClient::answer("MZ"), false, false,
                                 "The update cannot be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user gives a download up while the site sends nothing: it ends without a box, and the file it
// had created is gone.
TEST(InstallerDownloadCancelTest, EndsQuietlyAndLeavesNoFile) {
    test::TempDir dir;
    const std::string path = dir / "update.exe";
    DownloadRun run(path, FakeHttpClient::hang());
    auto& [http, main, boxes, observer, download] = run;
    download.start();
    ASSERT_TRUE(http.waitForRequests(1));
    EXPECT_TRUE(std::filesystem::exists(path)) << "the file is created before the request";

    download.cancel();
    download.join();

    EXPECT_TRUE(download.cancelled());
    EXPECT_FALSE(download.succeeded());
    EXPECT_EQ(observer.events, std::vector<std::string>{"finished"});
    EXPECT_TRUE(boxes.shownBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Someone put a link where the installer goes: the download replaces the link with a file of its
// own, and what the link pointed to is left as it was.
TEST(InstallerDownloadFolderTest, NeverWritesThroughALinkAndKeepsTheFolderPrivate) {
    test::TempDir dir;
    const std::string folder = dir / "updates";
    std::filesystem::create_directory(folder);
    const std::string victim = dir / "victim.txt";
    test::writeFile(victim, "the user's own file");
    const std::string path = folder + "/update.exe";
    std::filesystem::create_symlink(victim, path);
    DownloadRun run(path, FakeHttpClient::answer("MZ installer"));
    auto& [http, main, boxes, observer, download] = run;
    download.start();
    download.join();

    EXPECT_TRUE(download.succeeded());
    EXPECT_EQ(test::readFileBytes(victim), "the user's own file");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::readFileBytes(path), "MZ installer");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder).permissions() & perms::all, perms::owner_all);
    EXPECT_EQ(std::filesystem::status(path).permissions() & (perms::group_all | perms::others_all), perms::none);
}

}  // namespace
}  // namespace cw
