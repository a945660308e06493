/*
 * Tests findLinuxCookieStores, which is given a home folder and a config home and returns the
 * cookie stores it finds, each with its format, browser name, profile name and path, together with
 * error sentences. The table cases lay files out below a temporary home, with "{home}" in file
 * contents replaced by the real path, and compare the stores found, order included, with the
 * expected list, requiring no errors. The tests after them cover a store reached twice by a folder
 * link or a hard link, profiles marked absolute whose paths are not absolute, FIFOs in place of
 * Local State or profiles.ini, and profiles.ini files that cannot be read or name no profile,
 * which are reported while the other stores are still found.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "inventory/linux/LinuxStoreDiscovery.h"
#include "support/TempDir.h"

namespace cw {
namespace {

// Short names that keep the table rows on one line.
constexpr auto kChromium = StoreFormat::Chromium;
constexpr auto kFirefox = StoreFormat::Firefox;

// A store the case expects, its path below the fixture home.
struct Expected {
    StoreFormat format;
    const char* browser;
    const char* profile;
    // A path below the fixture home; the test joins it to the home before comparing.
    const char* path;
};

struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  // path below home, content; "{home}" stands for it
    std::vector<Expected> stores;
    const char* xdgConfigHome = "";  // below home; "" for home/.config
};

// PrintTo gives gtest the label to print instead of the whole case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class LinuxStoreCases : public testing::TestWithParam<Case> {};

// Replaces every "{home}" in the text, searching again from the start after each replacement; 6 is
// the length of "{home}".
std::string withHome(std::string text, const std::string& home) {
    for (auto at = text.find("{home}"); at != std::string::npos; at = text.find("{home}")) text.replace(at, 6, home);
    return text;
}

// The found list is compared as a whole vector, so an extra store, a missing one or a change of
// order all fail the case.
TEST_P(LinuxStoreCases, FindsEveryProfilesStore) {
    const auto& c = GetParam();
    test::TempDir home;
    for (const auto& [path, content] : c.files) test::writeFile(home / path, withHome(content, home.path()));
    // An empty xdgConfigHome still passes a config home, home/.config, so the default is given
    // explicitly rather than left to the code under test.
    const std::string xdg = *c.xdgConfigHome ? home / c.xdgConfigHome : home / ".config";

    const auto found = findLinuxCookieStores(home.path().string(), xdg);

    std::vector<StoreLocation> expected;
    // Each expected store is built in the field order of StoreLocation: format, browser, profile
    // and path.
    for (const auto& e : c.stores) expected.push_back({e.format, e.browser, e.profile, home / e.path});
    EXPECT_EQ(found.stores, expected);
    EXPECT_TRUE(found.errors.empty());
}

// Local State names Default "Person 1" and Work "Work things", and holds a key "../../elsewhere"
// that points out of the browser's folder; the case using it expects the store at
// home/elsewhere/Cookies to be left out and Profile 3, missing from info_cache, to be found under
// its folder name.
const std::string kLocalState =
    R"({"profile":{"info_cache":{"Default":{"name":"Person 1"},"Work":{"name":"Work things"},)"
    R"("../../elsewhere":{"name":"Escape"}}}})";

// Profile1 comes first in the file but Profile0 carries Default=1, so Profile0's store is expected
// first; empty.profile has no cookies.sqlite and is left out.
const std::string kProfilesIni =
    "[Profile1]\nName=other\nIsRelative=1\nPath=other.profile\n\n"
    "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n\n"
    "[Profile2]\nName=empty\nIsRelative=1\nPath=empty.profile\n\n"
    "[General]\nStartWithLastProfile=1\nVersion=2\n";

// Both Network/Cookies and the older Cookies beside it count as a profile's store, and a profile
// folder without either is left out. When Local State cannot be parsed, folders are taken by name:
// "Profile 1" is found but "Profile x" is not. A config home set below home replaces .config. In
// profiles.ini, an Install section's Default is listed before a profile with Default=1, with no
// default the file order holds, carriage returns are accepted, and a profile with no Name is named
// by its Path. StoreFormat::Chromium stores come before StoreFormat::Firefox ones.
INSTANTIATE_TEST_SUITE_P(
    Homes, LinuxStoreCases,
    testing::Values(
        Case{"Nothing", {}, {}},
        Case{"ChromeNetworkFolder",
             {{".config/google-chrome/Default/Network/Cookies", ""}},
             {{kChromium, "Google Chrome", "Default", ".config/google-chrome/Default/Network/Cookies"}}},
        Case{"ChromeOlderLayout",
             {{".config/google-chrome/Default/Cookies", ""}},
             {{kChromium, "Google Chrome", "Default", ".config/google-chrome/Default/Cookies"}}},
        Case{"ProfileWithoutStoreIsLeftOut",
             {{".config/chromium/Default/Preferences", "{}"}, {".config/chromium/Profile 2/Cookies", ""}},
             {{kChromium, "Chromium", "Profile 2", ".config/chromium/Profile 2/Cookies"}}},
        Case{"LocalStateNamesProfilesAndNeverLeavesTheFolder",
             {{".config/chromium/Local State", kLocalState},
              {".config/chromium/Default/Network/Cookies", ""},
              {".config/chromium/Work/Cookies", ""},
              {".config/chromium/Profile 3/Cookies", ""},
              {"elsewhere/Cookies", ""}},
             {{kChromium, "Chromium", "Person 1", ".config/chromium/Default/Network/Cookies"},
              {kChromium, "Chromium", "Work things", ".config/chromium/Work/Cookies"},
              {kChromium, "Chromium", "Profile 3", ".config/chromium/Profile 3/Cookies"}}},
        Case{"UnreadableLocalStateFallsBackToTheFolders",
             {{".config/BraveSoftware/Brave-Browser/Local State", "{not json"},
              {".config/BraveSoftware/Brave-Browser/Default/Cookies", ""},
              {".config/BraveSoftware/Brave-Browser/Profile 1/Cookies", ""},
              {".config/BraveSoftware/Brave-Browser/Profile x/Cookies", ""}},
             {{kChromium, "Brave", "Default", ".config/BraveSoftware/Brave-Browser/Default/Cookies"},
              {kChromium, "Brave", "Profile 1", ".config/BraveSoftware/Brave-Browser/Profile 1/Cookies"}}},
        Case{"ChromeUnderXdgConfigHome",
             {{"xdg/google-chrome/Default/Cookies", ""}, {".config/google-chrome/Default/Cookies", ""}},
             {{kChromium, "Google Chrome", "Default", "xdg/google-chrome/Default/Cookies"}},
             "xdg"},
        Case{
            "EveryChromiumBrowserAndInstallKind",
            {{".config/google-chrome-beta/Default/Cookies", ""},
             {".config/google-chrome-unstable/Default/Cookies", ""},
             {".var/app/com.google.Chrome/config/google-chrome/Default/Cookies", ""},
             {"snap/chromium/common/chromium/Default/Cookies", ""},
             {".var/app/org.chromium.Chromium/config/chromium/Default/Cookies", ""},
             {"snap/brave/current/.config/BraveSoftware/Brave-Browser/Default/Cookies", ""},
             {".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default/Cookies", ""},
             {".config/microsoft-edge/Default/Cookies", ""},
             {".var/app/com.microsoft.Edge/config/microsoft-edge/Default/Cookies", ""},
             {".config/vivaldi/Default/Cookies", ""},
             {".var/app/com.vivaldi.Vivaldi/config/vivaldi/Default/Cookies", ""},
             {".config/opera/Cookies", ""},
             {"snap/opera/current/.config/opera/Network/Cookies", ""},
             {".var/app/com.opera.Opera/config/opera/Cookies", ""}},
            {{kChromium, "Google Chrome", "Default", ".var/app/com.google.Chrome/config/google-chrome/Default/Cookies"},
             {kChromium, "Google Chrome Beta", "Default", ".config/google-chrome-beta/Default/Cookies"},
             {kChromium, "Google Chrome Unstable", "Default", ".config/google-chrome-unstable/Default/Cookies"},
             {kChromium, "Chromium", "Default", "snap/chromium/common/chromium/Default/Cookies"},
             {kChromium, "Chromium", "Default", ".var/app/org.chromium.Chromium/config/chromium/Default/Cookies"},
             {kChromium, "Brave", "Default", "snap/brave/current/.config/BraveSoftware/Brave-Browser/Default/Cookies"},
             {kChromium, "Brave", "Default",
              ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default/Cookies"},
             {kChromium, "Microsoft Edge", "Default", ".config/microsoft-edge/Default/Cookies"},
             {kChromium, "Microsoft Edge", "Default",
              ".var/app/com.microsoft.Edge/config/microsoft-edge/Default/Cookies"},
             {kChromium, "Vivaldi", "Default", ".config/vivaldi/Default/Cookies"},
             {kChromium, "Vivaldi", "Default", ".var/app/com.vivaldi.Vivaldi/config/vivaldi/Default/Cookies"},
             {kChromium, "Opera", "Default", ".config/opera/Cookies"},
             {kChromium, "Opera", "Default", "snap/opera/current/.config/opera/Network/Cookies"},
             {kChromium, "Opera", "Default", ".var/app/com.opera.Opera/config/opera/Cookies"}}},
        Case{"FirefoxEveryProfileDefaultFirst",
             {{".mozilla/firefox/profiles.ini", kProfilesIni},
              {".mozilla/firefox/other.profile/cookies.sqlite", ""},
              {".mozilla/firefox/abc.default/cookies.sqlite", ""}},
             {{kFirefox, "Firefox", "default", ".mozilla/firefox/abc.default/cookies.sqlite"},
              {kFirefox, "Firefox", "other", ".mozilla/firefox/other.profile/cookies.sqlite"}}},
        Case{"FirefoxInstallDefaultFirst",
             {{".mozilla/firefox/profiles.ini",
               "[Install4F96D1932A9F858E]\nDefault=rel\n\n[Profile0]\nName=a\nPath=a\nDefault=1\n\n"
               "[Profile1]\nName=release\nPath=rel\n"},
              {".mozilla/firefox/a/cookies.sqlite", ""},
              {".mozilla/firefox/rel/cookies.sqlite", ""}},
             {{kFirefox, "Firefox", "release", ".mozilla/firefox/rel/cookies.sqlite"},
              {kFirefox, "Firefox", "a", ".mozilla/firefox/a/cookies.sqlite"}}},
        Case{"FirefoxFirstProfileWhenNoneIsDefault",
             {{".mozilla/firefox/profiles.ini",
               "[General]\nVersion=2\n\n[Profile0]\r\nName=a\r\nPath=first\r\n\r\n[Profile1]\nName=b\nPath=second\n"},
              {".mozilla/firefox/second/cookies.sqlite", ""},
              {".mozilla/firefox/first/cookies.sqlite", ""}},
             {{kFirefox, "Firefox", "a", ".mozilla/firefox/first/cookies.sqlite"},
              {kFirefox, "Firefox", "b", ".mozilla/firefox/second/cookies.sqlite"}}},
        Case{"FirefoxAbsoluteProfiles",
             {{".mozilla/firefox/profiles.ini",
               "[Install1]\nDefault={home}/srv/p\n[Profile0]\nName=p\nPath={home}/srv/p\nIsRelative=0\n"
               "[Profile1]\nName=x\nPath=x\nDefault=1\n[Profile2]\nName=me\nIsRelative=0\nPath={home}/srv/me\n"},
              {".mozilla/firefox/x/cookies.sqlite", ""},
              {"srv/p/cookies.sqlite", ""},
              {"srv/me/cookies.sqlite", ""}},
             {{kFirefox, "Firefox", "p", "srv/p/cookies.sqlite"},
              {kFirefox, "Firefox", "x", ".mozilla/firefox/x/cookies.sqlite"},
              {kFirefox, "Firefox", "me", "srv/me/cookies.sqlite"}}},
        Case{"EveryFirefoxHomeAndFork",
             {{".mozilla/firefox/profiles.ini", "[Profile0]\nPath=n\n"},
              {".mozilla/firefox/n/cookies.sqlite", ""},
              {".config/mozilla/firefox/profiles.ini", "[Profile0]\nName=x\nPath=x\n"},
              {".config/mozilla/firefox/x/cookies.sqlite", ""},
              {"snap/firefox/common/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=s\n"},
              {"snap/firefox/common/.mozilla/firefox/s/cookies.sqlite", ""},
              {".var/app/org.mozilla.firefox/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=f\n"},
              {".var/app/org.mozilla.firefox/.mozilla/firefox/f/cookies.sqlite", ""},
              {".librewolf/profiles.ini", "[Profile0]\nName=lw\nPath=l\n"},
              {".librewolf/l/cookies.sqlite", ""},
              {".waterfox/profiles.ini", "[Profile0]\nName=wf\nPath=w\n"},
              {".waterfox/w/cookies.sqlite", ""}},
             {{kFirefox, "Firefox", "n", ".mozilla/firefox/n/cookies.sqlite"},
              {kFirefox, "Firefox", "x", ".config/mozilla/firefox/x/cookies.sqlite"},
              {kFirefox, "Firefox", "s", "snap/firefox/common/.mozilla/firefox/s/cookies.sqlite"},
              {kFirefox, "Firefox", "f", ".var/app/org.mozilla.firefox/.mozilla/firefox/f/cookies.sqlite"},
              {kFirefox, "LibreWolf", "lw", ".librewolf/l/cookies.sqlite"},
              {kFirefox, "Waterfox", "wf", ".waterfox/w/cookies.sqlite"}}},
        Case{"ChromiumAndFirefoxTogether",
             {{".mozilla/firefox/profiles.ini", "[Profile0]\nName=me\nPath=p\n"},
              {".mozilla/firefox/p/cookies.sqlite", ""},
              {".config/chromium/Default/Network/Cookies", ""}},
             {{kChromium, "Chromium", "Default", ".config/chromium/Default/Network/Cookies"},
              {kFirefox, "Firefox", "me", ".mozilla/firefox/p/cookies.sqlite"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// A folder link makes .config/mozilla/firefox the very folder .mozilla/firefox, so one
// profiles.ini is read from two homes.
TEST(LinuxStoreDiscovery, AStoreReachedTwiceIsListedOnce) {
    test::TempDir home;
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[Profile0]\nName=me\nPath=p\n");
    test::writeFile(home / ".mozilla/firefox/p/cookies.sqlite", "");
    std::filesystem::create_directories(home / ".config/mozilla");
    std::filesystem::create_directory_symlink(home / ".mozilla/firefox", home / ".config/mozilla/firefox");

    const auto found = findLinuxCookieStores(home.path().string(), home / ".config");

    ASSERT_EQ(found.stores.size(), 1u);
    // The store is listed once, under its path below .mozilla.
    EXPECT_EQ(found.stores[0].path, home / ".mozilla/firefox/p/cookies.sqlite");
}

// Hard links and bind mounts give one file a second path that no canonical path tells apart.
TEST(LinuxStoreDiscovery, AStoreHardLinkedIntoTwoProfilesIsListedOnce) {
    // Two profiles whose cookies.sqlite are one file through a hard link: only the first profile,
    // "a", is listed, although the two paths differ even in their canonical form.
    test::TempDir home;
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[Profile0]\nName=a\nPath=a\n[Profile1]\nName=b\nPath=b\n");
    test::writeFile(home / ".mozilla/firefox/a/cookies.sqlite", "");
    std::filesystem::create_directories(home / ".mozilla/firefox/b");
    std::filesystem::create_hard_link(home / ".mozilla/firefox/a/cookies.sqlite",
                                      home / ".mozilla/firefox/b/cookies.sqlite");

    const auto found = findLinuxCookieStores(home.path().string(), home / ".config");

    ASSERT_EQ(found.stores.size(), 1u);
    EXPECT_EQ(found.stores[0].profile, "a");
}

// Changes the working folder for the test's life.
class InFolder {
public:
    // The previous folder is saved before the change, and the destructor returns to it, so a
    // failing assertion still restores it; the working folder is shared by the whole process.
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// A profile marked absolute must name an absolute folder. "file:..." would reach SQLite as an
// address of another database, and a relative path would be taken from the working folder, where
// a decoy may wait.
TEST(LinuxStoreDiscovery, AProfileMarkedAbsoluteWithoutAnAbsolutePathIsLeftOut) {
    test::TempDir home;
    test::TempDir workingFolder;
    // The address reads "file:" followed by the path of home/app.db and "?x=", so the profile's
    // path is no absolute folder.
    const std::string address = "file:" + (home / "app.db") + "?x=";
    test::writeFile(home / ".mozilla/firefox/profiles.ini", "[Profile0]\nName=uri\nIsRelative=0\nPath=" + address +
                                                                "\n[Profile1]\nName=rel\nIsRelative=0\nPath=rel\n");
    // Decoy stores are placed where the two paths would lead if read from the working folder;
    // neither may be listed.
    test::writeFile(workingFolder / (address + "/cookies.sqlite"), "");
    test::writeFile(workingFolder / "rel/cookies.sqlite", "");
    const InFolder inside(workingFolder.path());

    const auto found = findLinuxCookieStores(home.path().string(), home / ".config");

    EXPECT_TRUE(found.stores.empty());
    // With both profiles left out, no profile remains, and the only error says none is named in
    // profiles.ini.
    EXPECT_EQ(found.errors, std::vector<std::string>{"No Firefox profile is named in \"" +
                                                     (home / ".mozilla/firefox/profiles.ini") + "\"."});
}

// A FIFO named like Local State or profiles.ini would hold a blocking open until someone writes
// to it. Discovery runs on a thread of its own here, so that a wait fails the test instead of
// hanging it; a writer then lets such a wait go.
TEST(LinuxStoreDiscovery, AFifoForLocalStateOrProfilesIniIsNotWaitedOn) {
    test::TempDir home;
    test::writeFile(home / ".config/chromium/Default/Cookies", "");
    std::filesystem::create_directories(home / ".mozilla/firefox");
    const std::string localState = home / ".config/chromium/Local State";
    const std::string profilesIni = home / ".mozilla/firefox/profiles.ini";
    // Both files are FIFOs with no writer, so a blocking open of either would wait.
    ASSERT_EQ(mkfifo(localState.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(profilesIni.c_str(), 0600), 0);

    auto discovery =
        std::async(std::launch::async, [&] { return findLinuxCookieStores(home.path().string(), home / ".config"); });
    // ended records whether discovery finished within 10 seconds by itself, before any writer
    // helped it.
    const bool ended = discovery.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // After that, each FIFO is opened for writing without blocking, which lets a waiting open go
    // on; with no reader the open fails and nothing happens. The loop ends only once discovery has
    // returned, so the thread never outlives the test.
    while (discovery.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        for (const auto& fifo : {localState, profilesIni}) {
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) close(writer);
        }
    }
    ASSERT_TRUE(ended) << "discovery waited on a FIFO";
    const auto found = discovery.get();
    ASSERT_EQ(found.stores.size(), 1u);
    EXPECT_EQ(found.stores[0].browser, "Chromium");
    // Exactly one error, naming a file that is not regular, while the Chromium store is still
    // found beside it.
    ASSERT_EQ(found.errors.size(), 1u);
    EXPECT_NE(found.errors[0].find("not a regular file"), std::string::npos) << found.errors[0];
}

TEST(LinuxStoreDiscovery, UnreadableProfilesIniIsReportedAndTheOtherStoresAreFound) {
    test::TempDir home;
    // A folder named profiles.ini cannot be read as a file; it yields one error naming
    // profiles.ini.
    std::filesystem::create_directories(home / ".mozilla/firefox/profiles.ini");  // a folder cannot be read
    test::writeFile(home / ".librewolf/profiles.ini", "[Profile0]\nPath=l\n");
    test::writeFile(home / ".librewolf/l/cookies.sqlite", "");
    test::writeFile(home / ".config/chromium/Default/Cookies", "");

    const auto found = findLinuxCookieStores(home.path().string(), home / ".config");

    // The Chromium store is listed before the store from the other profiles.ini home, as in the
    // table cases.
    ASSERT_EQ(found.stores.size(), 2u);
    EXPECT_EQ(found.stores[0].browser, "Chromium");
    EXPECT_EQ(found.stores[1].browser, "LibreWolf");
    ASSERT_EQ(found.errors.size(), 1u);
    EXPECT_NE(found.errors[0].find("profiles.ini"), std::string::npos);
}

// profiles.ini holds only a General section, so it names no profile: no store is found and one
// error says so.
TEST(LinuxStoreDiscovery, ProfilesIniWithoutProfilesIsReported) {
    test::TempDir home;
    test::writeFile(home / ".waterfox/profiles.ini", "[General]\nVersion=2\n");
    const auto found = findLinuxCookieStores(home.path().string(), home / ".config");
    EXPECT_TRUE(found.stores.empty());
    ASSERT_EQ(found.errors.size(), 1u);
    EXPECT_NE(found.errors[0].find("No Waterfox profile"), std::string::npos);
}

}  // namespace
}  // namespace cw
