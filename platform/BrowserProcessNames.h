#pragma once

#include <string>
#include <vector>

namespace cw {

// The executable file names by which the guard recognises each browser, compared exactly.
struct BrowserProcessNames {
    std::vector<std::string> Firefox;
    std::vector<std::string> InternetExplorer;  // not counted on major version 5
    std::vector<std::string> Chrome;
};

// The names of this platform's browser executables.
BrowserProcessNames PlatformBrowserProcessNames();

// The Windows names: firefox.exe, iexplore.exe, chrome.exe.
BrowserProcessNames WindowsBrowserProcessNames();

}  // namespace cw
