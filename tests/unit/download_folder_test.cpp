#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/DownloadFolder.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(DownloadFolder, IsCreatedPrivateAndAnOpenOneIsClosed) {
    test::TempDir dir;
    const auto folder = dir / "cache/crumbwarden/updates";
    makePrivateFolder(folder, "The update cannot be saved");
    EXPECT_EQ(modeOf(folder), 0700u);

    fs::permissions(folder, fs::perms::all);
    makePrivateFolder(folder, "The update cannot be saved");
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(DownloadFolder, ALinkInItsPlaceIsRefused) {
    test::TempDir dir;
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", dir / "updates");
    EXPECT_THROW(makePrivateFolder(dir / "updates", "The update cannot be saved"), std::runtime_error);
    test::writeFile(dir / "file", "x");
    EXPECT_THROW(makePrivateFolder(dir / "file", "The update cannot be saved"), std::runtime_error);
}

TEST(DownloadFile, IsCreatedAnewAndNeverThroughALink) {
    test::TempDir dir;
    const auto folder = dir / "updates";
    makePrivateFolder(folder, "The update cannot be saved");

    test::writeFile(dir / "updates/update.exe", "an older download");
    const auto path = createDownloadFile(folder, "update.exe");
    EXPECT_EQ(path, dir / "updates/update.exe");
    EXPECT_EQ(test::readFileBytes(path), "");
    EXPECT_EQ(modeOf(path), 0600u);

    // A link in the file's place is removed, not followed: the file it points to stays as it was.
    test::writeFile(dir / "victim", "keep me");
    fs::remove(path);
    fs::create_symlink(dir / "victim", path);
    createDownloadFile(folder, "update.exe");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(test::readFileBytes(dir / "victim"), "keep me");
}

TEST(DownloadFolder, DefaultIsInTheUsersCacheFolder) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string before = saved != nullptr ? saved : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(defaultDownloadFolder(), "/somewhere/cache/crumbwarden/updates");
    setenv("XDG_CACHE_HOME", "relative/cache", 1);  // invalid, so ignored
    EXPECT_EQ(defaultDownloadFolder(), std::string(std::getenv("HOME")) + "/.cache/crumbwarden/updates");
    if (saved != nullptr) {
        setenv("XDG_CACHE_HOME", before.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

}  // namespace
}  // namespace cw
