#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "inventory/RunningBrowserGuard.h"
#include "platform/SystemProcessList.h"
#include "support/FakeProcessList.h"

namespace cw {
namespace {

using Names = std::vector<std::string>;

struct Case {
    const char* label;
    BrowserTable table;
    Names processes;
    Names running;  // the browsers the guard names
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class GuardCases : public testing::TestWithParam<Case> {};

TEST_P(GuardCases, NamesEachRunningBrowserOnceInTheTablesOrder) {
    const auto& c = GetParam();
    test::FakeProcessList processes({c.processes});

    EXPECT_EQ(runningBrowsers(processes, c.table), c.running);

    EXPECT_EQ(processes.limits(), std::vector<std::size_t>{4096u});
}

const Names kChromeMany = {"systemd", "chrome.exe", "chrome.exe", "chrome.exe", "explorer.exe"};

INSTANTIATE_TEST_SUITE_P(
    Processes, GuardCases,
    testing::Values(
        Case{"NoBrowser", windowsBrowsers(6), {"explorer.exe", "svchost.exe"}, {}},
        Case{"ManyChromeProcessesOneName", windowsBrowsers(6), kChromeMany, {"Google Chrome"}},
        Case{"IeCountsOnVista", windowsBrowsers(6), {"iexplore.exe"}, {"Internet Explorer"}},
        Case{"IeAloneIgnoredOnXp", windowsBrowsers(5), {"iexplore.exe"}, {}},
        Case{"FirefoxCountsOnXp", windowsBrowsers(5), {"iexplore.exe", "firefox.exe"}, {"Mozilla Firefox"}},
        Case{"NamesAreExact", windowsBrowsers(6), {"Chrome.exe", "chrome2.exe", "firefox.EXE", "chrome"}, {}},
        Case{"LinuxFirefoxBin", linuxBrowsers(), {"bash", "firefox-bin"}, {"Firefox"}},
        Case{"LinuxFirefoxEsr", linuxBrowsers(), {"firefox-esr"}, {"Firefox ESR"}},
        Case{"LinuxChrome", linuxBrowsers(), {"chrome"}, {"Google Chrome"}},
        Case{"LinuxChromium", linuxBrowsers(), {"chromium"}, {"Chromium"}},
        Case{"LinuxChromiumBrowser", linuxBrowsers(), {"chromium-browser"}, {"Chromium"}},
        Case{"LinuxBrave", linuxBrowsers(), {"brave"}, {"Brave"}},
        Case{"LinuxEdge", linuxBrowsers(), {"msedge"}, {"Microsoft Edge"}},
        Case{"LinuxVivaldi", linuxBrowsers(), {"vivaldi-bin"}, {"Vivaldi"}},
        Case{"LinuxOpera", linuxBrowsers(), {"opera"}, {"Opera"}},
        Case{"LinuxLibreWolf", linuxBrowsers(), {"librewolf"}, {"LibreWolf"}},
        Case{"LinuxWaterfox", linuxBrowsers(), {"waterfox"}, {"Waterfox"}},
        Case{"LinuxNamesEveryRunningBrowserOnce",
             linuxBrowsers(),
             {"firefox", "brave", "firefox-bin", "brave", "chromium"},
             {"Chromium", "Brave", "Firefox"}},
        Case{"LinuxIgnoresWindowsNames",
             linuxBrowsers(),
             {"chrome.exe", "firefox.exe", "iexplore.exe", "Web Content", "vivaldi", "Brave Browser"},
             {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GuardOnThisPlatform, UsesThePlatformNames) {
    test::FakeProcessList processes({{"firefox"}});
    EXPECT_EQ(runningBrowsers(processes), Names{"Firefox"});
}

// The sentence both front ends show: the window in its box, the command line on its error stream.
TEST(GuardText, NamesTheRunningBrowsers) {
    EXPECT_EQ(runningBrowsersText({"Chromium", "Brave", "Firefox"}),
              "Running browsers detected! Please, save your work and close all your browsers to let program manage "
              "cookies.\n\nRunning: Chromium, Brave, Firefox.");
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
