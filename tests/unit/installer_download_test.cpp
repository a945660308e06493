#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/FakeHttpClient.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "update/windows/InstallerDownload.h"

namespace cw {
namespace {

using test::FakeHttpClient;

// A download into path over a fake client that gives the one reply.
struct DownloadRun {
    DownloadRun(std::string path, FakeHttpClient::Reply reply) : path(std::move(path)) {
        http.script(std::move(reply));
    }
    InstallerDownloadResult download() {
        return downloadInstaller(http, "http://127.0.0.1:1/setup.exe", path, {}, [this] { return cancelled.load(); });
    }
    std::string path;
    FakeHttpClient http;
    std::atomic<bool> cancelled{false};
};

struct DownloadCase {
    const char* name;
    FakeHttpClient::Reply reply;
    bool writableFolder;
    PhaseOutcome outcome;
    std::string failure;  // part of the failure's sentence; empty: none
};

class InstallerDownloadTest : public testing::TestWithParam<DownloadCase> {};

// The download knows no dialog: it ends with its outcome and, when it failed, why.
TEST_P(InstallerDownloadTest, WritesTheInstallerOrTellsWhy) {
    const auto& c = GetParam();
    test::TempDir dir;
    // A file standing where the download folder should be keeps the folder from being made.
    if (!c.writableFolder) test::writeFile(dir / "a-file", "not a folder");
    DownloadRun run(c.writableFolder ? dir / "update.exe" : dir / "a-file/update.exe", c.reply);

    const auto result = run.download();

    EXPECT_EQ(result.outcome, c.outcome);
    if (c.failure.empty()) {
        EXPECT_TRUE(result.failure.empty()) << result.failure;
        EXPECT_EQ(test::readFileBytes(run.path), c.reply.text);
    } else {
        EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
        EXPECT_FALSE(std::filesystem::exists(run.path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, InstallerDownloadTest,
    testing::Values(DownloadCase{"Complete", FakeHttpClient::answer("MZ installer"), true, PhaseOutcome::Done, ""},
                    DownloadCase{"RefusedByTheSite", FakeHttpClient::fail("HTTP/1.1 404 Not Found"), true,
                                 PhaseOutcome::Failed, "HTTP/1.1 404 Not Found"},
                    DownloadCase{"FolderNotWritable", FakeHttpClient::answer("MZ"), false, PhaseOutcome::Failed,
                                 "The update cannot be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user gives a download up while the site sends nothing: it ends as cancelled, with nothing to
// tell, and the file it had created is gone.
TEST(InstallerDownloadCancelTest, EndsQuietlyAndLeavesNoFile) {
    test::TempDir dir;
    DownloadRun run(dir / "update.exe", FakeHttpClient::hang());
    auto download = std::async(std::launch::async, [&] { return run.download(); });
    ASSERT_TRUE(run.http.waitForRequests(1));
    EXPECT_TRUE(std::filesystem::exists(run.path)) << "the file is created before the request";

    run.cancelled = true;
    const auto result = download.get();

    EXPECT_EQ(result.outcome, PhaseOutcome::Cancelled);
    EXPECT_TRUE(result.failure.empty());
    EXPECT_FALSE(std::filesystem::exists(run.path));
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

    EXPECT_EQ(run.download().outcome, PhaseOutcome::Done);
    EXPECT_EQ(test::readFileBytes(victim), "the user's own file");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::readFileBytes(path), "MZ installer");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder).permissions() & perms::all, perms::owner_all);
    EXPECT_EQ(std::filesystem::status(path).permissions() & (perms::group_all | perms::others_all), perms::none);
}

}  // namespace
}  // namespace cw
