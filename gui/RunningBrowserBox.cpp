/*
 * Keeps asking until none of the listed browsers runs or the user gives up.
 */
#include "gui/RunningBrowserBox.h"

#include "inventory/RunningBrowserGuard.h"

namespace cw {

bool cancelledWhileBrowsersRun(ProcessList& processes, MessageBoxes& boxes, const BrowserTable& browsers) {
    // The list is read again after each OK, so the box only names browsers that are still running.
    for (auto running = runningBrowsers(processes, browsers); !running.empty();
         running = runningBrowsers(processes, browsers)) {
        const auto answer =
            boxes.show(runningBrowsersText(running), "Error", MessageButtons::OkCancel, MessageIcon::None);
        if (answer != MessageResult::Ok) return true;
    }
    return false;
}

}  // namespace cw
