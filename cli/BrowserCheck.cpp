/*
 * Checks the system's process list once for running browsers; any found are named on err and the
 * check returns false.
 */
#include "cli/BrowserCheck.h"

#include "inventory/RunningBrowserGuard.h"
#include "platform/SystemProcessList.h"

namespace cw::cli {

bool noBrowserRuns(std::ostream& err) {
    const auto running = runningBrowsers(*makeSystemProcessList());
    if (running.empty()) return true;
    err << runningBrowsersText(running) << '\n';
    return false;
}

}  // namespace cw::cli
