#include "inventory/RunningBrowserGuard.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cw {
namespace {

constexpr std::size_t kProcessLimit = 4096;

bool named(const std::vector<std::string>& names, const std::string& fileName) {
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

// The browsers running now, each named once, in the order of the table.
std::vector<std::string> runningBrowsers(ProcessList& processes, const BrowserTable& browsers) {
    const auto fileNames = processes.executableFileNames(kProcessLimit);
    std::vector<std::string> running;
    for (const auto& browser : browsers) {
        const bool found = std::any_of(fileNames.begin(), fileNames.end(), [&](const std::string& fileName) {
            return named(browser.executables, fileName);
        });
        if (found) running.push_back(browser.name);
    }
    return running;
}

std::string runningBrowsersText(const std::vector<std::string>& running) {
    std::string text =
        "Running browsers detected! Please, save your work and close all your browsers to let program manage "
        "cookies.\n\nRunning: ";
    for (std::size_t i = 0; i < running.size(); ++i) text += (i == 0 ? "" : ", ") + running[i];
    return text + ".";
}

}  // namespace

bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes) {
    return checkRunningBrowsers(processes, boxes, platformBrowsers());
}

bool checkRunningBrowsers(ProcessList& processes, MessageBoxes& boxes, const BrowserTable& browsers) {
    for (auto running = runningBrowsers(processes, browsers); !running.empty();
         running = runningBrowsers(processes, browsers)) {
        const auto answer =
            boxes.show(runningBrowsersText(running), "Error", MessageButtons::OkCancel, MessageIcon::None);
        if (answer != MessageResult::Ok) return true;
    }
    return false;
}

}  // namespace cw
