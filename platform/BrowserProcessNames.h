#pragma once

#include <string>
#include <vector>

namespace cw {

// The executable file names by which the guard recognises each browser, compared exactly.
struct BrowserProcessNames {
    std::vector<std::string> firefox;
    std::vector<std::string> internetExplorer;  // not counted on major version 5
    std::vector<std::string> chrome;
};

// The names of this platform's browser executables.
BrowserProcessNames platformBrowserProcessNames();

// The Windows names: firefox.exe, iexplore.exe, chrome.exe.
BrowserProcessNames windowsBrowserProcessNames();

}  // namespace cw
