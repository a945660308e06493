#include "cli/CookieInventory.h"

#include "cli/ConsoleBoxes.h"
#include "inventory/CookieLoad.h"
#include "inventory/RunningBrowserGuard.h"
#include "inventory/linux/LinuxStoreDiscovery.h"
#include "platform/SystemProcessList.h"

namespace cw::cli {

std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err) {
    ConsoleBoxes boxes(err);
    if (checkRunningBrowsers(*makeSystemProcessList(), boxes)) return nullptr;
    auto inventory = std::make_unique<CookieInventory>();
    const LoadResult loaded = loadCookies(*LinuxStoreDiscovery::fromEnvironment(), inventory->table, {});
    for (const auto& message : loaded.errors) err << message << '\n';
    inventory->failed = !loaded.errors.empty();
    return inventory;
}

}  // namespace cw::cli
