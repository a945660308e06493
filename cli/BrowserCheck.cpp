#include "cli/BrowserCheck.h"

#include "cli/ConsoleBoxes.h"
#include "inventory/RunningBrowserGuard.h"
#include "platform/SystemProcessList.h"

namespace cw::cli {

bool noBrowserRuns(std::ostream& err) {
    ConsoleBoxes boxes(err);
    return !checkRunningBrowsers(*makeSystemProcessList(), boxes);
}

}  // namespace cw::cli
