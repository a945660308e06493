#pragma once

#include <string>
#include <vector>

namespace cw {

// One browser as the running-browser guard recognises it: the name the user knows it by and the
// executable file names its processes run as, compared exactly.
struct BrowserExecutables {
    std::string browser;
    std::vector<std::string> fileNames;
    bool ignoredOnMajorVersion5 = false;  // Internet Explorer on Windows 2000 and XP
};

using BrowserProcessNames = std::vector<BrowserExecutables>;

// The browsers of this platform.
BrowserProcessNames platformBrowserProcessNames();

// The Windows names: firefox.exe, iexplore.exe, chrome.exe.
BrowserProcessNames windowsBrowserProcessNames();

}  // namespace cw
