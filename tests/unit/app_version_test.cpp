#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/windows/FileVersion.h"
#include "update/core/AppVersion.h"

namespace cw {
namespace {

struct VersionCase {
    std::optional<FileVersion> record;
    const char* text;
};

class FormatFileVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(FormatFileVersionTest, PrintsTheFourUnsignedWordsHighFirst) {
    EXPECT_EQ(formatFileVersion(GetParam().record), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Records, FormatFileVersionTest,
                         testing::Values(VersionCase{FileVersion{0x00010000, 0x00000000}, "1.0.0.0"},
                                         VersionCase{FileVersion{0x0002000A, 0x0000FFFF}, "2.10.0.65535"},
                                         VersionCase{FileVersion{0xFFFFFFFF, 0x80000001}, "65535.65535.32768.1"},
                                         VersionCase{std::nullopt, ""}));

TEST(GetAppVersionTest, IsTheProjectVersion) {
    const std::string expected =
        std::to_string(CRUMBWARDEN_VERSION_MAJOR) + "." + std::to_string(CRUMBWARDEN_VERSION_MINOR) + "." +
        std::to_string(CRUMBWARDEN_VERSION_PATCH) + "." + std::to_string(CRUMBWARDEN_VERSION_TWEAK);
    EXPECT_EQ(appVersion(), expected);
}

}  // namespace
}  // namespace cw
