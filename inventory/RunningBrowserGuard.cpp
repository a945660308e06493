#include "inventory/RunningBrowserGuard.h"

#include <algorithm>

namespace cw {
namespace {

constexpr std::size_t kProcessLimit = 4096;

bool Named(const std::vector<std::string>& names, const std::string& fileName) {
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

bool AnyBrowserRunning(ProcessList& processes, const BrowserProcessNames& names, unsigned osMajorVersion) {
    bool firefox = false;
    bool internetExplorer = false;
    bool chrome = false;
    for (const auto& fileName : processes.ExecutableFileNames(kProcessLimit)) {
        if (Named(names.Firefox, fileName)) firefox = true;
        // Internet Explorer is not counted on Windows 2000 and XP (major version 5).
        if (osMajorVersion != 5 && Named(names.InternetExplorer, fileName)) internetExplorer = true;
        if (Named(names.Chrome, fileName)) chrome = true;
    }
    return firefox || internetExplorer || chrome;
}

}  // namespace

bool CheckRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion) {
    return CheckRunningBrowsers(processes, boxes, osMajorVersion, PlatformBrowserProcessNames());
}

bool CheckRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, unsigned osMajorVersion,
                          const BrowserProcessNames& names) {
    while (AnyBrowserRunning(processes, names, osMajorVersion)) {
        const auto answer = boxes.Show(
            "Running browsers detected! Please, save your work and close all your browsers to let program manage "
            "cookies.",
            "Error", MessageButtons::OkCancel, MessageIcon::None);
        if (answer != MessageResult::Ok) return true;
    }
    return false;
}

}  // namespace cw
