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
constexpr auto Ok = MessageResult::Ok;
constexpr auto Cancel = MessageResult::Cancel;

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

    EXPECT_EQ(CheckRunningBrowsers(processes, boxes, c.major, c.table()), c.cancelled);

    const auto shown = boxes.ShownBoxes();
    ASSERT_EQ(shown.size(), c.boxes);
    for (const auto& box : shown) {
        EXPECT_EQ(box.Text,
                  "Running browsers detected! Please, save your work and close all your browsers to let program "
                  "manage cookies.");
        EXPECT_EQ(box.Title, "Error");
        EXPECT_EQ(box.Buttons, MessageButtons::OkCancel);
        EXPECT_EQ(box.Icon, MessageIcon::None);
    }
    // One fresh pass before each box and one more after each OK.
    EXPECT_EQ(processes.Limits().size(), c.cancelled ? c.boxes : c.boxes + 1);
    for (auto limit : processes.Limits()) EXPECT_EQ(limit, 4096u);
}

const Names kChromeMany = {"systemd", "chrome.exe", "chrome.exe", "chrome.exe", "explorer.exe"};

INSTANTIATE_TEST_SUITE_P(
    Passes, GuardCases,
    testing::Values(
        Case{"NoBrowser", WindowsBrowserProcessNames, 6, {{"explorer.exe", "svchost.exe"}}, {}, false, 0},
        Case{"ManyChromeProcessesOneBox", WindowsBrowserProcessNames, 6, {kChromeMany, {}}, {Ok}, false, 1},
        Case{"OkWhileStillRunningAsksAgain",
             WindowsBrowserProcessNames,
             6,
             {{"firefox.exe"}, {"firefox.exe"}, {}},
             {Ok, Ok},
             false,
             2},
        Case{"Cancel", WindowsBrowserProcessNames, 6, {{"firefox.exe"}}, {Cancel}, true, 1},
        Case{"CancelAfterOk", WindowsBrowserProcessNames, 6, {{"chrome.exe"}}, {Ok, Cancel}, true, 2},
        Case{"IeCountsOnVista", WindowsBrowserProcessNames, 6, {{"iexplore.exe"}, {}}, {Ok}, false, 1},
        Case{"IeAloneIgnoredOnXp", WindowsBrowserProcessNames, 5, {{"iexplore.exe"}}, {}, false, 0},
        Case{"FirefoxCountsOnXp", WindowsBrowserProcessNames, 5, {{"iexplore.exe", "firefox.exe"}}, {Cancel}, true, 1},
        Case{"NamesAreExact",
             WindowsBrowserProcessNames,
             6,
             {{"Chrome.exe", "chrome2.exe", "firefox.EXE", "chrome"}},
             {},
             false,
             0},
        Case{"LinuxFirefoxBin", PlatformBrowserProcessNames, 6, {{"bash", "firefox-bin"}, {}}, {Ok}, false, 1},
        Case{"LinuxFirefoxEsr", PlatformBrowserProcessNames, 6, {{"firefox-esr"}}, {Cancel}, true, 1},
        Case{"LinuxChrome", PlatformBrowserProcessNames, 6, {{"chrome"}}, {Cancel}, true, 1},
        Case{"LinuxIgnoresWindowsNames",
             PlatformBrowserProcessNames,
             6,
             {{"chrome.exe", "firefox.exe", "iexplore.exe", "Web Content", "chromium"}},
             {},
             false,
             0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GuardOnThisPlatform, UsesThePlatformNames) {
    test::FakeProcessList processes({{"firefox"}});
    test::ScriptedMessageBoxes boxes({Cancel});
    EXPECT_TRUE(CheckRunningBrowsers(processes, boxes, 6));
}

TEST(SystemProcessList, SeesThisTestsOwnExecutable) {
    const auto self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    const auto names = MakeSystemProcessList()->ExecutableFileNames(4096);
    EXPECT_NE(std::find(names.begin(), names.end(), self), names.end()) << self;
    EXPECT_LE(MakeSystemProcessList()->ExecutableFileNames(1).size(), 1u);
    EXPECT_TRUE(MakeSystemProcessList()->ExecutableFileNames(0).empty());
}

}  // namespace
}  // namespace cw
