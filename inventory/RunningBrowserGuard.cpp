/*
 * Checks which browsers in the table have a running process: it fetches the executable file names
 * once, and a browser counts as running when any of them equals one of its executables exactly.
 */
#include "inventory/RunningBrowserGuard.h"

#include <algorithm>

namespace cw {
namespace {

constexpr std::size_t kProcessLimit = 4096;

bool named(const std::vector<std::string>& names, const std::string& fileName) {
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

}  // namespace

std::vector<std::string> runningBrowsers(ProcessList& processes) {
    return runningBrowsers(processes, platformBrowsers());
}

std::vector<std::string> runningBrowsers(ProcessList& processes, const BrowserTable& browsers) {
    const auto fileNames = processes.executableFileNames(kProcessLimit);
    std::vector<std::string> running;
    for (const auto& browser : browsers) {
        const bool found = std::any_of(fileNames.begin(), fileNames.end(), [&](const std::string& fileName) {
            return named(browser.executables, fileName);
        });
        // Each browser is pushed at most once, in table order, however many of its processes run.
        if (found) running.push_back(browser.name);
    }
    return running;
}

std::string runningBrowsersText(const std::vector<std::string>& running) {
    std::string text =
        "Running browsers detected! Please, save your work and close all your browsers to let program manage "
        "cookies.\n\nRunning: ";
    // Names are joined with ", " after "Running: ", and a period closes the sentence.
    for (std::size_t i = 0; i < running.size(); ++i) text += (i == 0 ? "" : ", ") + running[i];
    return text + ".";
}

}  // namespace cw
