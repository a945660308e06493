/*
 * Tests WindowsStoreDiscovery, which takes a registry, the shell folders and the Windows major
 * version, and returns the cookie stores found, the IE cookie folder and a list of errors. The
 * fake registry records every read, so tests can check both the results and the order of reads. A
 * temporary directory stands in for the user's folders and holds profiles.ini when a case supplies
 * one. Table cases cover Chrome under the machine root and under user hives, and Firefox through
 * its chained registry reads plus profiles.ini. They also cover the IE folder chosen by major
 * version, and failures that are counted as errors while discovery carries on.
 * readFirefoxProfileName is tested on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "inventory/windows/WindowsStoreDiscovery.h"
#include "support/FakeRegistry.h"
#include "support/FakeShellFolders.h"
#include "support/TempDir.h"

namespace cw {
namespace {

using test::FakeRegistry;
constexpr auto hklm = RegistryRoot::LocalMachine;
constexpr auto hku = RegistryRoot::Users;

// Read first under the machine root, then under each user hive with the hive name and a backslash
// put in front.
const std::string kChromeKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Google Chrome";

// Sets up a chain of three values: CurrentVersion names a subkey, its Uninstall Description names
// an uninstall key, and that key holds InstallLocation; each read's text builds the next key.
void registerFirefox(FakeRegistry& registry) {
    registry.setString(hklm, "SOFTWARE\\Mozilla\\Mozilla Firefox", "CurrentVersion", "128.0 (x64 en-US)");
    registry.setString(hklm, "SOFTWARE\\Mozilla\\Mozilla Firefox\\128.0 (x64 en-US)\\Uninstall", "Description",
                       "Mozilla Firefox 128.0 (x64 en-US)");
    registry.setString(hklm,
                       "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Mozilla Firefox 128.0 (x64 en-US)",
                       "InstallLocation", "C:\\Program Files\\Mozilla Firefox");
}

// CRLF line ends; its only Path line names the profile abcd1234.default.
constexpr const char* kProfilesIni =
    "[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=1\r\n"
    "Path=Profiles/abcd1234.default\r\nDefault=1\r\n";

struct Case {
    const char* label;
    // Fills the fake registry for this case.
    std::function<void(FakeRegistry&)> registry;
    const char* profilesIni;  // nullptr: no profiles.ini
    // By the cases, 5 puts the IE folder under the profile, 6 under AppData, and 10 gives none.
    unsigned major;
    bool chromeFound;
    bool firefoxFound;
    const char* firefoxProfile;  // under AppData/Mozilla/Firefox/Profiles
    const char* ieDir;           // "profile", "appdata" or ""
    // Only the number of errors is checked, not their text.
    std::size_t errors;
};

// Lets gtest print a failing case by its label instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class WindowsDiscoveryCases : public testing::TestWithParam<Case> {};

TEST_P(WindowsDiscoveryCases, FindsTheBrowsersAndTheirFolders) {
    const auto& c = GetParam();
    test::TempDir dir;
    const auto appData = dir / "Roaming";
    const auto localAppData = dir / "Local";
    const auto profile = dir / "User";
    const auto firefoxDir = appData + "/Mozilla/Firefox";
    // Without a profiles.ini the Firefox folder stays absent, so a registered Firefox cannot be
    // turned into a store.
    if (c.profilesIni) test::writeFile(firefoxDir + "/profiles.ini", c.profilesIni);
    FakeRegistry registry;
    c.registry(registry);
    test::FakeShellFolders folders(appData, localAppData, profile);

    const auto result = WindowsStoreDiscovery(registry, folders, c.major).discover();

    std::vector<StoreLocation> stores;
    // Firefox is pushed before Chrome, so comparing with result.stores checks their order as well.
    if (c.firefoxFound)
        stores.push_back({StoreFormat::Firefox, "Mozilla Firefox", "Default",
                          firefoxDir + "/Profiles/" + c.firefoxProfile + "/cookies.sqlite"});
    if (c.chromeFound)
        stores.push_back({StoreFormat::Chromium, "Google Chrome", "Default",
                          localAppData + "/Google/Chrome/User Data/Default/Cookies"});
    EXPECT_EQ(result.stores, stores);
    const std::string ie = c.ieDir;
    // Maps the case's ieDir word to the full folder expected, or "" when none.
    EXPECT_EQ(result.ieCookieDir, ie == "profile"   ? profile + "/Cookies"
                                  : ie == "appdata" ? appData + "/Microsoft/Windows/Cookies"
                                                    : "");
    EXPECT_EQ(result.errors.size(), c.errors);
}

// Each instance is named by its label.
INSTANTIATE_TEST_SUITE_P(
    Machines, WindowsDiscoveryCases,
    testing::Values(
        Case{"Neither", [](FakeRegistry& r) { r.addKey(hku, "S-1-5-21-1"); }, nullptr, 6, false, false, "", "appdata",
             0},
        Case{"ChromeForAllUsers", [](FakeRegistry& r) { r.setString(hklm, kChromeKey, "InstallLocation", "C:\\C"); },
             nullptr, 6, true, false, "", "appdata", 0},
        Case{"ChromeOnlyInTheUsersHive",
             [](FakeRegistry& r) {
                 // .DEFAULT has no Chrome key, so discovery must go on to the next hive to find
                 // it.
                 r.addKey(hku, ".DEFAULT");
                 r.setString(hku, "S-1-5-21-1001\\" + kChromeKey, "InstallLocation", "C:\\Users\\me\\Chrome");
             },
             nullptr, 6, true, false, "", "appdata", 0},
        Case{"ChromeInAnotherUsersHive",
             [](FakeRegistry& r) {
                 // The listed hive is empty and Chrome sits in another user's hive, yet it is
                 // still found: any hive counts.
                 r.addKey(hku, "S-1-5-21-1001");
                 r.setString(hku, "S-1-5-21-1002\\" + kChromeKey, "InstallLocation", "C:\\Users\\other\\Chrome");
             },
             nullptr, 6, true, false, "", "appdata", 0},
        Case{"ChromeKeyWithoutLocation",
             [](FakeRegistry& r) { r.setString(hku, "S-1-5-21-1001\\" + kChromeKey, "DisplayName", "Chrome"); },
             nullptr, 6, false, false, "", "appdata", 0},
        Case{"FirefoxThroughItsThreeReads", registerFirefox, kProfilesIni, 6, false, true, "abcd1234.default",
             "appdata", 0},
        Case{"InstallSectionBeforeTheProfiles", registerFirefox,
             "[Install308046B0AF4A39CB]\nDefault=Profiles/xyz.default-release\nLocked=1\n\n"
             "[Profile1]\nPath=Profiles/abcd1234.default\nDefault=1\n",
             6, false, true, "xyz.default-release", "appdata", 0},
        Case{"ProfileNameKeepsAFurtherSlash", registerFirefox, "[Profile0]\nPath=Profiles/group/abc.default\n", 6,
             false, true, "group/abc.default", "appdata", 0},
        Case{"ProfilesIniMissing",
             [](FakeRegistry& r) {
                 // Firefox is registered but profiles.ini is absent: Firefox is dropped with one
                 // error while Chrome is still reported.
                 registerFirefox(r);
                 r.setString(hklm, kChromeKey, "InstallLocation", "C:\\C");
             },
             nullptr, 6, true, false, "", "appdata", 1},
        Case{"ProfilesIniNamesNoProfile", registerFirefox, "[Profile0]\nPath=C:\\Firefox\\abc\n", 6, false, false, "",
             "appdata", 1},
        Case{"UserHivesCannotBeListed",
             [](FakeRegistry& r) {
                 registerFirefox(r);
                 // An empty subkey makes the Users root itself refuse to open; that costs one
                 // error, and the machine-root Firefox is still found.
                 r.refuseToOpen(hku, "");
             },
             kProfilesIni, 6, false, true, "abcd1234.default", "appdata", 1},
        Case{"WindowsXp", [](FakeRegistry&) {}, nullptr, 5, false, false, "", "profile", 0},
        Case{"OtherMajorVersion", [](FakeRegistry&) {}, nullptr, 10, false, false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Only CurrentVersion is set, so Description reads empty, yet the third read still happens with
// that empty text at the end of the uninstall path.
TEST(WindowsDiscovery, FirefoxReadsAreChainedEvenWhenATextIsEmpty) {
    FakeRegistry registry;
    registry.setString(hklm, "SOFTWARE\\Mozilla\\Mozilla Firefox", "CurrentVersion", "128.0");
    test::FakeShellFolders folders("/a", "/l", "/p");
    WindowsStoreDiscovery(registry, folders, 6).discover();
    // The test relies on the Firefox reads being the last three that discover makes.
    const std::vector<FakeRegistry::Read> firefoxReads(registry.reads().end() - 3, registry.reads().end());
    EXPECT_EQ(firefoxReads,
              (std::vector<FakeRegistry::Read>{
                  {hklm, "SOFTWARE\\Mozilla\\Mozilla Firefox", "CurrentVersion"},
                  {hklm, "SOFTWARE\\Mozilla\\Mozilla Firefox\\128.0\\Uninstall", "Description"},
                  {hklm, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", "InstallLocation"}}));
}

// Chrome is read under the machine root first, then in each hive in order; the search stops at
// S-1-5-21-1, the first hit, so S-1-5-21-2 is never read.
TEST(WindowsDiscovery, ChromeHivesAreReadInOrderUntilTheFirstHit) {
    FakeRegistry registry;
    registry.addKey(hku, ".DEFAULT");
    registry.setString(hku, "S-1-5-21-1\\" + kChromeKey, "InstallLocation", "C:\\C");
    registry.addKey(hku, "S-1-5-21-2");
    test::FakeShellFolders folders("/a", "/l", "/p");
    WindowsStoreDiscovery(registry, folders, 6).discover();
    std::vector<std::string> chromeKeys;
    for (const auto& read : registry.reads())
        if (read.valueName == "InstallLocation" && read.key.ends_with("Google Chrome")) chromeKeys.push_back(read.key);
    EXPECT_EQ(chromeKeys,
              (std::vector<std::string>{kChromeKey, ".DEFAULT\\" + kChromeKey, "S-1-5-21-1\\" + kChromeKey}));
}

// A default FakeShellFolders supplies no folders, so no store path can be built even with both
// browsers registered; two errors are expected and the IE folder is left empty.
TEST(WindowsDiscovery, UnknownShellFoldersLeaveTheStoresUnset) {
    FakeRegistry registry;
    registerFirefox(registry);
    registry.setString(hklm, kChromeKey, "InstallLocation", "C:\\C");
    test::FakeShellFolders folders;
    const auto result = WindowsStoreDiscovery(registry, folders, 6).discover();
    EXPECT_TRUE(result.stores.empty());
    EXPECT_EQ(result.ieCookieDir, "");
    EXPECT_EQ(result.errors.size(), 2u);
}

struct ProfileNameCase {
    const char* label;
    const char* content;
    const char* name;
};

void PrintTo(const ProfileNameCase& c, std::ostream* os) { *os << c.label; }

class FirefoxProfileNames : public testing::TestWithParam<ProfileNameCase> {};

// By the cases, the name is whatever follows the first slash on the first line holding one, in any
// section, without a trailing CR. For example, "Path=Profiles/group/abc.default" gives
// "group/abc.default", and backslashes do not count.
TEST_P(FirefoxProfileNames, TheRestOfTheFirstLineWithASlash) {
    test::TempDir dir;
    test::writeFile(dir / "profiles.ini", GetParam().content);
    EXPECT_EQ(readFirefoxProfileName(dir / "profiles.ini"), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirefoxProfileNames,
    testing::Values(ProfileNameCase{"Empty", "", ""}, ProfileNameCase{"NoSlash", "[Profile0]\nPath=C:\\x\\y\n", ""},
                    ProfileNameCase{"CrLf", "[Profile0]\r\nPath=Profiles/a.default\r\n", "a.default"},
                    ProfileNameCase{"AnySectionCounts", "[General]\nNote=see a/b\n[Profile0]\nPath=Profiles/c\n", "b"},
                    ProfileNameCase{"NoFinalLineFeed", "Path=Profiles/last", "last"}),
    [](const auto& info) { return std::string(info.param.label); });

// The runtime_error's message must contain the missing file's path.
TEST(FirefoxProfileNames, AMissingFileRaisesAnErrorNamingIt) {
    test::TempDir dir;
    try {
        readFirefoxProfileName(dir / "profiles.ini");
        // Reached only if no exception was thrown.
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(dir / "profiles.ini"), std::string::npos);
    }
}

}  // namespace
}  // namespace cw
