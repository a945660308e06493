#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "inventory/LinuxBrowserDiscovery.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// Relative paths (below the fixture home) stand for the files of each case.
struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  // path below home, content
    std::vector<std::string> folders;                        // path below home
    const char* xdgConfigHome;                               // below home; "" for unset
    const char* chromeProfile;                               // below home; "" for not found
    const char* firefoxProfile;                              // below home, or absolute; "" for not found
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class LinuxDiscoveryCases : public testing::TestWithParam<Case> {};

TEST_P(LinuxDiscoveryCases, FindsTheProfileFolders) {
    const auto& c = GetParam();
    test::TempDir home;
    for (const auto& [path, content] : c.files) test::writeFile(home / path, content);
    for (const auto& folder : c.folders) std::filesystem::create_directories(home / folder);
    const std::string xdg = c.xdgConfigHome;

    const auto result = LinuxBrowserDiscovery(home.path().string(), xdg.empty() ? "" : home / xdg).discover(6);

    const std::string chrome = c.chromeProfile;
    const std::string firefox = c.firefoxProfile;
    EXPECT_EQ(result.chromeFound, !chrome.empty());
    EXPECT_EQ(result.chromeProfileDir, chrome.empty() ? "" : home / chrome);
    EXPECT_EQ(result.firefoxFound, !firefox.empty());
    EXPECT_EQ(result.firefoxProfileDir, firefox.empty() ? "" : firefox.front() == '/' ? firefox : home / firefox);
    EXPECT_EQ(result.ieCookieDir, "");
    EXPECT_TRUE(result.errors.empty());
}

const std::string kProfilesIni =
    "[Profile1]\nName=other\nIsRelative=1\nPath=other.profile\n\n"
    "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n\n"
    "[General]\nStartWithLastProfile=1\nVersion=2\n";

INSTANTIATE_TEST_SUITE_P(
    Homes, LinuxDiscoveryCases,
    testing::Values(
        Case{"Nothing", {}, {}, "", "", ""},
        Case{"ChromeDefault",
             {{".config/google-chrome/Default/Cookies", ""}},
             {},
             "",
             ".config/google-chrome/Default",
             ""},
        Case{"ChromeWithoutDatabaseYet", {}, {".config/google-chrome"}, "", ".config/google-chrome/Default", ""},
        Case{"ChromeNetworkFolder",
             {{".config/google-chrome/Default/Network/Cookies", ""}},
             {},
             "",
             ".config/google-chrome/Default/Network",
             ""},
        Case{"ChromeUnderXdgConfigHome",
             {},
             {"xdg/google-chrome", ".config/google-chrome"},
             "xdg",
             "xdg/google-chrome/Default",
             ""},
        Case{"ChromeFlatpak",
             {},
             {".var/app/com.google.Chrome/config/google-chrome/Default"},
             "",
             ".var/app/com.google.Chrome/config/google-chrome/Default",
             ""},
        Case{"FirefoxDefaultProfile",
             {{".mozilla/firefox/profiles.ini", kProfilesIni}},
             {},
             "",
             "",
             ".mozilla/firefox/abc.default"},
        Case{"FirefoxInstallSectionFirst",
             {{".mozilla/firefox/profiles.ini",
               "[Install4F96D1932A9F858E]\nDefault=xyz.default-release\nLocked=1\n\n" + kProfilesIni +
                   "[Profile2]\nName=release\nIsRelative=1\nPath=xyz.default-release\n"}},
             {},
             "",
             "",
             ".mozilla/firefox/xyz.default-release"},
        Case{"FirefoxFirstProfileWhenNoneIsDefault",
             {{".mozilla/firefox/profiles.ini",
               "[General]\nVersion=2\n\n[Profile0]\r\nPath=first\r\n\r\n[Profile1]\n"
               "Path=second\n"}},
             {},
             "",
             "",
             ".mozilla/firefox/first"},
        Case{"FirefoxAbsoluteProfile",
             {{".mozilla/firefox/profiles.ini", "[Profile0]\nIsRelative=0\nPath=/srv/profiles/me\nDefault=1\n"}},
             {},
             "",
             "",
             "/srv/profiles/me"},
        Case{"FirefoxInstallDefaultIsAbsoluteProfile",
             {{".mozilla/firefox/profiles.ini",
               "[Install1]\nDefault=/srv/p\n[Profile0]\nPath=/srv/p\nIsRelative=0\n[Profile1]\nPath=x\nDefault=1\n"}},
             {},
             "",
             "",
             "/srv/p"},
        Case{"FirefoxNativeHomeBeforeXdg",
             {{".mozilla/firefox/profiles.ini", "[Profile0]\nPath=native\n"},
              {".config/mozilla/firefox/profiles.ini", "[Profile0]\nPath=xdg\n"}},
             {},
             "",
             "",
             ".mozilla/firefox/native"},
        Case{"FirefoxXdgHome",
             {{"cfg/mozilla/firefox/profiles.ini", "[Profile0]\nPath=xdg\n"}},
             {},
             "cfg",
             "",
             "cfg/mozilla/firefox/xdg"},
        Case{"FirefoxSnap",
             {{"snap/firefox/common/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=s\n"}},
             {},
             "",
             "",
             "snap/firefox/common/.mozilla/firefox/s"},
        Case{"FirefoxFlatpak",
             {{".var/app/org.mozilla.firefox/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=f\n"}},
             {},
             "",
             "",
             ".var/app/org.mozilla.firefox/.mozilla/firefox/f"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LinuxDiscovery, UnreadableProfilesIniIsReportedAndChromeIsStillFound) {
    test::TempDir home;
    std::filesystem::create_directories(home / ".mozilla/firefox/profiles.ini");  // a folder cannot be read
    std::filesystem::create_directories(home / ".config/google-chrome");
    const auto result = LinuxBrowserDiscovery(home.path().string(), "").discover(6);
    EXPECT_FALSE(result.firefoxFound);
    EXPECT_EQ(result.firefoxProfileDir, "");
    EXPECT_TRUE(result.chromeFound);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("profiles.ini"), std::string::npos);
}

TEST(LinuxDiscovery, ProfilesIniWithoutProfilesIsReported) {
    test::TempDir home;
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[General]\nVersion=2\n");
    const auto result = LinuxBrowserDiscovery(home.path().string(), "").discover(6);
    EXPECT_FALSE(result.firefoxFound);
    EXPECT_EQ(result.errors.size(), 1u);
}

}  // namespace
}  // namespace cw
