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
    BrowserProcessNames (*table)();
    unsigned major;
    std::deque<Names> passes;  // the processes seen by each pass
    std::deque<MessageResult> answers;
    bool cancelled;
    std::size_t boxes;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class GuardCases : public testing::TestWithParam<Case> {};

TEST_P(GuardCases, AsksUntilNoBrowserRunsOrTheUserCancels) {
    const auto& c = GetParam();
    test::FakeProcessList processes(c.passes);
    test::ScriptedMessageBoxes boxes(c.answers);

    EXPECT_EQ(checkRunningBrowsers(processes, boxes, c.major, c.table()), c.cancelled);

    const auto shown = boxes.shownBoxes();
    ASSERT_EQ(shown.size(), c.boxes);
    for (const auto& box : shown) {
        EXPECT_EQ(box.text,
                  "Running browsers detected! Please, save your work and close all your browsers to let program "
                  "manage cookies.");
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
        Case{"NoBrowser", windowsBrowserProcessNames, 6, {{"explorer.exe", "svchost.exe"}}, {}, false, 0},
        Case{"ManyChromeProcessesOneBox", windowsBrowserProcessNames, 6, {kChromeMany, {}}, {ok}, false, 1},
        Case{"OkWhileStillRunningAsksAgain",
             windowsBrowserProcessNames,
             6,
             {{"firefox.exe"}, {"firefox.exe"}, {}},
             {ok, ok},
             false,
             2},
        Case{"Cancel", windowsBrowserProcessNames, 6, {{"firefox.exe"}}, {cancel}, true, 1},
        Case{"CancelAfterOk", windowsBrowserProcessNames, 6, {{"chrome.exe"}}, {ok, cancel}, true, 2},
        Case{"IeCountsOnVista", windowsBrowserProcessNames, 6, {{"iexplore.exe"}, {}}, {ok}, false, 1},
        Case{"IeAloneIgnoredOnXp", windowsBrowserProcessNames, 5, {{"iexplore.exe"}}, {}, false, 0},
        Case{"FirefoxCountsOnXp", windowsBrowserProcessNames, 5, {{"iexplore.exe", "firefox.exe"}}, {cancel}, true, 1},
        Case{"NamesAreExact",
             windowsBrowserProcessNames,
             6,
             {{"Chrome.exe", "chrome2.exe", "firefox.EXE", "chrome"}},
             {},
             false,
             0},
        Case{"LinuxFirefoxBin", platformBrowserProcessNames, 6, {{"bash", "firefox-bin"}, {}}, {ok}, false, 1},
        Case{"LinuxFirefoxEsr", platformBrowserProcessNames, 6, {{"firefox-esr"}}, {cancel}, true, 1},
        Case{"LinuxChrome", platformBrowserProcessNames, 6, {{"chrome"}}, {cancel}, true, 1},
        Case{"LinuxIgnoresWindowsNames",
             platformBrowserProcessNames,
             6,
             {{"chrome.exe", "firefox.exe", "iexplore.exe", "Web Content", "chromium"}},
             {},
             false,
             0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GuardOnThisPlatform, UsesThePlatformNames) {
    test::FakeProcessList processes({{"firefox"}});
    test::ScriptedMessageBoxes boxes({cancel});
    EXPECT_TRUE(checkRunningBrowsers(processes, boxes, 6));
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
