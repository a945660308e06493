#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "inventory/LinuxBrowserDiscovery.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// Relative paths (below the fixture home) stand for the files of each case; "{home}" in a file's
// content stands for the fixture home.
struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  // path below home, content
    std::vector<std::string> folders;                        // path below home
    const char* xdgConfigHome;                               // below home; "" for unset
    std::vector<std::string> stores;                         // the databases found, below home
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class LinuxDiscoveryCases : public testing::TestWithParam<Case> {};

std::string withHome(std::string text, const std::string& home) {
    for (auto at = text.find("{home}"); at != std::string::npos; at = text.find("{home}")) text.replace(at, 6, home);
    return text;
}

TEST_P(LinuxDiscoveryCases, FindsTheStores) {
    const auto& c = GetParam();
    test::TempDir home;
    for (const auto& [path, content] : c.files) test::writeFile(home / path, withHome(content, home.path()));
    for (const auto& folder : c.folders) std::filesystem::create_directories(home / folder);
    const std::string xdg = c.xdgConfigHome;

    const auto result = LinuxBrowserDiscovery(home.path().string(), xdg.empty() ? "" : home / xdg).discover(6);

    std::vector<std::string> found;
    for (const auto& store : result.stores) found.push_back(store.path);
    std::vector<std::string> expected;
    for (const auto& store : c.stores) expected.push_back(home / store);
    EXPECT_EQ(found, expected);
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
        Case{"Nothing", {}, {}, "", {}},
        Case{"ChromeDefault",
             {{".config/google-chrome/Default/Cookies", ""}},
             {},
             "",
             {".config/google-chrome/Default/Cookies"}},
        Case{"ChromeWithoutDatabaseYet", {}, {".config/google-chrome/Default"}, "", {}},
        Case{"ChromeNetworkFolder",
             {{".config/google-chrome/Default/Network/Cookies", ""}},
             {},
             "",
             {".config/google-chrome/Default/Network/Cookies"}},
        Case{"ChromeUnderXdgConfigHome",
             {{"xdg/google-chrome/Default/Cookies", ""}, {".config/google-chrome/Default/Cookies", ""}},
             {},
             "xdg",
             {"xdg/google-chrome/Default/Cookies"}},
        Case{"ChromeFlatpak",
             {{".var/app/com.google.Chrome/config/google-chrome/Default/Cookies", ""}},
             {},
             "",
             {".var/app/com.google.Chrome/config/google-chrome/Default/Cookies"}},
        Case{"FirefoxProfilesWithDatabases",
             {{".mozilla/firefox/profiles.ini", kProfilesIni},
              {".mozilla/firefox/abc.default/cookies.sqlite", ""},
              {".mozilla/firefox/other.profile/cookies.sqlite", ""}},
             {},
             "",
             {".mozilla/firefox/abc.default/cookies.sqlite", ".mozilla/firefox/other.profile/cookies.sqlite"}},
        Case{"FirefoxInstallSectionFirst",
             {{".mozilla/firefox/profiles.ini",
               "[Install4F96D1932A9F858E]\nDefault=xyz.default-release\nLocked=1\n\n" + kProfilesIni +
                   "[Profile2]\nName=release\nIsRelative=1\nPath=xyz.default-release\n"},
              {".mozilla/firefox/abc.default/cookies.sqlite", ""},
              {".mozilla/firefox/xyz.default-release/cookies.sqlite", ""}},
             {},
             "",
             {".mozilla/firefox/xyz.default-release/cookies.sqlite", ".mozilla/firefox/abc.default/cookies.sqlite"}},
        Case{"FirefoxFirstProfileWhenNoneIsDefault",
             {{".mozilla/firefox/profiles.ini",
               "[General]\nVersion=2\n\n[Profile0]\r\nPath=first\r\n\r\n[Profile1]\n"
               "Path=second\n"},
              {".mozilla/firefox/second/cookies.sqlite", ""},
              {".mozilla/firefox/first/cookies.sqlite", ""}},
             {},
             "",
             {".mozilla/firefox/first/cookies.sqlite", ".mozilla/firefox/second/cookies.sqlite"}},
        Case{"FirefoxProfileWithoutDatabase",
             {{".mozilla/firefox/profiles.ini", kProfilesIni}, {".mozilla/firefox/abc.default/cookies.sqlite", ""}},
             {".mozilla/firefox/other.profile"},
             "",
             {".mozilla/firefox/abc.default/cookies.sqlite"}},
        Case{"FirefoxAbsoluteProfile",
             {{".mozilla/firefox/profiles.ini", "[Profile0]\nIsRelative=0\nPath={home}/srv/me\nDefault=1\n"},
              {"srv/me/cookies.sqlite", ""}},
             {},
             "",
             {"srv/me/cookies.sqlite"}},
        Case{"FirefoxInstallDefaultIsAbsoluteProfile",
             {{".mozilla/firefox/profiles.ini",
               "[Install1]\nDefault={home}/srv/p\n[Profile0]\nPath={home}/srv/p\nIsRelative=0\n[Profile1]\nPath=x\n"
               "Default=1\n"},
              {".mozilla/firefox/x/cookies.sqlite", ""},
              {"srv/p/cookies.sqlite", ""}},
             {},
             "",
             {"srv/p/cookies.sqlite", ".mozilla/firefox/x/cookies.sqlite"}},
        Case{"FirefoxNativeAndXdgHomes",
             {{".mozilla/firefox/profiles.ini", "[Profile0]\nPath=native\n"},
              {".mozilla/firefox/native/cookies.sqlite", ""},
              {".config/mozilla/firefox/profiles.ini", "[Profile0]\nPath=xdg\n"},
              {".config/mozilla/firefox/xdg/cookies.sqlite", ""}},
             {},
             "",
             {".mozilla/firefox/native/cookies.sqlite", ".config/mozilla/firefox/xdg/cookies.sqlite"}},
        Case{"FirefoxXdgHome",
             {{"cfg/mozilla/firefox/profiles.ini", "[Profile0]\nPath=xdg\n"},
              {"cfg/mozilla/firefox/xdg/cookies.sqlite", ""}},
             {},
             "cfg",
             {"cfg/mozilla/firefox/xdg/cookies.sqlite"}},
        Case{"FirefoxSnap",
             {{"snap/firefox/common/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=s\n"},
              {"snap/firefox/common/.mozilla/firefox/s/cookies.sqlite", ""}},
             {},
             "",
             {"snap/firefox/common/.mozilla/firefox/s/cookies.sqlite"}},
        Case{"FirefoxFlatpak",
             {{".var/app/org.mozilla.firefox/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=f\n"},
              {".var/app/org.mozilla.firefox/.mozilla/firefox/f/cookies.sqlite", ""}},
             {},
             "",
             {".var/app/org.mozilla.firefox/.mozilla/firefox/f/cookies.sqlite"}},
        Case{"ChromeAndFirefox",
             {{".config/google-chrome/Default/Cookies", ""},
              {".mozilla/firefox/profiles.ini", "[Profile0]\nPath=p\n"},
              {".mozilla/firefox/p/cookies.sqlite", ""}},
             {},
             "",
             {".config/google-chrome/Default/Cookies", ".mozilla/firefox/p/cookies.sqlite"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LinuxDiscovery, UnreadableProfilesIniIsReportedAndChromeIsStillFound) {
    test::TempDir home;
    std::filesystem::create_directories(home / ".mozilla/firefox/profiles.ini");  // a folder cannot be read
    test::writeFile(home / ".config/google-chrome/Default/Cookies", "");
    const auto result = LinuxBrowserDiscovery(home.path().string(), "").discover(6);
    ASSERT_EQ(result.stores.size(), 1u);
    EXPECT_EQ(result.stores[0].format, StoreFormat::Chromium);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("profiles.ini"), std::string::npos);
}

TEST(LinuxDiscovery, ProfilesIniWithoutProfilesIsReported) {
    test::TempDir home;
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[General]\nVersion=2\n");
    const auto result = LinuxBrowserDiscovery(home.path().string(), "").discover(6);
    EXPECT_TRUE(result.stores.empty());
    EXPECT_EQ(result.errors.size(), 1u);
}

}  // namespace
}  // namespace cw
