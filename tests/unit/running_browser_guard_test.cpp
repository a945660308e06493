#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "inventory/RunningBrowserGuard.h"
#include "platform/SystemProcessList.h"
#include "support/FakeProcessList.h"
#include "support/ScriptedMessageBoxes.h"

namespace cw {
namespace {

using Names = std::vector<std::string>;
constexpr auto ok = MessageResult::Ok;
constexpr auto cancel = MessageResult::Cancel;

struct Case {
    const char* label;
    BrowserTable table;
    std::deque<Names> passes;  // the processes seen by each pass
    std::deque<MessageResult> answers;
    bool cancelled;
    std::size_t boxes;
    const char* running = "";  // the browsers each box names
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class GuardCases : public testing::TestWithParam<Case> {};

TEST_P(GuardCases, AsksUntilNoBrowserRunsOrTheUserCancels) {
    const auto& c = GetParam();
    test::FakeProcessList processes(c.passes);
    test::ScriptedMessageBoxes boxes(c.answers);

    EXPECT_EQ(checkRunningBrowsers(processes, boxes, c.table), c.cancelled);

    const auto shown = boxes.shownBoxes();
    ASSERT_EQ(shown.size(), c.boxes);
    for (const auto& box : shown) {
        EXPECT_EQ(box.text,
                  "Running browsers detected! Please, save your work and close all your browsers to let program "
                  "manage cookies.\n\nRunning: " +
                      std::string(c.running) + ".");
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(box.icon, MessageIcon::None);
    }
    // One fresh pass before each box and one more after each OK.
    EXPECT_EQ(processes.limits().size(), c.cancelled ? c.boxes : c.boxes + 1);
    for (auto limit : processes.limits()) EXPECT_EQ(limit, 4096u);
}

const Names kChromeMany = {"systemd", "chrome.exe", "chrome.exe", "chrome.exe", "explorer.exe"};

INSTANTIATE_TEST_SUITE_P(
    Passes, GuardCases,
    testing::Values(
        Case{"NoBrowser", windowsBrowsers(6), {{"explorer.exe", "svchost.exe"}}, {}, false, 0},
        Case{"ManyChromeProcessesOneBox", windowsBrowsers(6), {kChromeMany, {}}, {ok}, false, 1, "Google Chrome"},
        Case{"OkWhileStillRunningAsksAgain",
             windowsBrowsers(6),
             {{"firefox.exe"}, {"firefox.exe"}, {}},
             {ok, ok},
             false,
             2,
             "Mozilla Firefox"},
        Case{"Cancel", windowsBrowsers(6), {{"firefox.exe"}}, {cancel}, true, 1, "Mozilla Firefox"},
        Case{"CancelAfterOk", windowsBrowsers(6), {{"chrome.exe"}}, {ok, cancel}, true, 2, "Google Chrome"},
        Case{"IeCountsOnVista", windowsBrowsers(6), {{"iexplore.exe"}, {}}, {ok}, false, 1, "Internet Explorer"},
        Case{"IeAloneIgnoredOnXp", windowsBrowsers(5), {{"iexplore.exe"}}, {}, false, 0},
        Case{"FirefoxCountsOnXp",
             windowsBrowsers(5),
             {{"iexplore.exe", "firefox.exe"}},
             {cancel},
             true,
             1,
             "Mozilla Firefox"},
        Case{"NamesAreExact",
             windowsBrowsers(6),
             {{"Chrome.exe", "chrome2.exe", "firefox.EXE", "chrome"}},
             {},
             false,
             0},
        Case{"LinuxFirefoxBin", linuxBrowsers(), {{"bash", "firefox-bin"}, {}}, {ok}, false, 1, "Firefox"},
        Case{"LinuxFirefoxEsr", linuxBrowsers(), {{"firefox-esr"}}, {cancel}, true, 1, "Firefox ESR"},
        Case{"LinuxChrome", linuxBrowsers(), {{"chrome"}}, {cancel}, true, 1, "Google Chrome"},
        Case{"LinuxChromium", linuxBrowsers(), {{"chromium"}}, {cancel}, true, 1, "Chromium"},
        Case{"LinuxChromiumBrowser", linuxBrowsers(), {{"chromium-browser"}}, {cancel}, true, 1, "Chromium"},
        Case{"LinuxBrave", linuxBrowsers(), {{"brave"}}, {cancel}, true, 1, "Brave"},
        Case{"LinuxEdge", linuxBrowsers(), {{"msedge"}}, {cancel}, true, 1, "Microsoft Edge"},
        Case{"LinuxVivaldi", linuxBrowsers(), {{"vivaldi-bin"}}, {cancel}, true, 1, "Vivaldi"},
        Case{"LinuxOpera", linuxBrowsers(), {{"opera"}}, {cancel}, true, 1, "Opera"},
        Case{"LinuxLibreWolf", linuxBrowsers(), {{"librewolf"}}, {cancel}, true, 1, "LibreWolf"},
        Case{"LinuxWaterfox", linuxBrowsers(), {{"waterfox"}}, {cancel}, true, 1, "Waterfox"},
        Case{"LinuxNamesEveryRunningBrowserOnce",
             linuxBrowsers(),
             {{"firefox", "brave", "firefox-bin", "brave", "chromium"}},
             {cancel},
             true,
             1,
             "Chromium, Brave, Firefox"},
        Case{"LinuxIgnoresWindowsNames",
             linuxBrowsers(),
             {{"chrome.exe", "firefox.exe", "iexplore.exe", "Web Content", "vivaldi", "Brave Browser"}},
             {},
             false,
             0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GuardOnThisPlatform, UsesThePlatformNames) {
    test::FakeProcessList processes({{"firefox"}});
    test::ScriptedMessageBoxes boxes({cancel});
    EXPECT_TRUE(checkRunningBrowsers(processes, boxes));
}

TEST(SystemProcessList, SeesThisTestsOwnExecutable) {
    const auto self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const auto names = makeSystemProcessList()->executableFileNames(4096);
    EXPECT_NE(std::find(names.begin(), names.end(), self), names.end()) << self;
    EXPECT_LE(makeSystemProcessList()->executableFileNames(1).size(), 1u);
    EXPECT_TRUE(makeSystemProcessList()->executableFileNames(0).empty());
}

}  // namespace
}  // namespace cw
