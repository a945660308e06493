#include "inventory/RunningBrowserGuard.h"

#include <algorithm>

namespace cw {
namespace {

constexpr std::size_t kProcessLimit = 4096;

bool named(const std::vector<std::string>& names, const std::string& fileName) {
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

bool anyBrowserRunning(ProcessList& processes, const BrowserProcessNames& names, unsigned osMajorVersion) {
    bool firefox = false;
    bool internetExplorer = false;
    bool chrome = false;
    for (const auto& fileName : processes.executableFileNames(kProcessLimit)) {
        if (named(names.firefox, fileName)) firefox = true;
        // Internet Explorer is not counted on Windows 2000 and XP (major version 5).
        if (osMajorVersion != 5 && named(names.internetExplorer, fileName)) internetExplorer = true;
        if (named(names.chrome, fileName)) chrome = true;
    }
    return firefox || internetExplorer || chrome;
}

}  // namespace

bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion) {
    return checkRunningBrowsers(processes, boxes, osMajorVersion, platformBrowserProcessNames());
}

bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion,
                          const BrowserProcessNames& names) {
    while (anyBrowserRunning(processes, names, osMajorVersion)) {
        const auto answer = boxes.show(
            "Running browsers detected! Please, save your work and close all your browsers to let program manage "
            "cookies.",
            "Error", MessageButtons::OkCancel, MessageIcon::None);
        if (answer != MessageResult::Ok) return true;
    }
    return false;
}

}  // namespace cw
