/*
 * Reads every discovered cookie store into a new inventory unless a browser runs. Each load error
 * is written to err, and the inventory records whether any load failed or the load was cancelled.
 */
#include "cli/CookieInventory.h"

#include "cli/BrowserCheck.h"
#include "inventory/CookieLoad.h"
#include "inventory/linux/LinuxStoreDiscovery.h"

namespace cw::cli {

std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err, const PhaseCallbacks& callbacks) {
    // Null tells the caller that nothing was read.
    if (!noBrowserRuns(err)) return nullptr;
    auto inventory = std::make_unique<CookieInventory>();
    const LoadResult loaded = loadCookies(*LinuxStoreDiscovery::fromEnvironment(), inventory->table, callbacks);
    for (const auto& message : loaded.errors) err << message << '\n';
    inventory->failed = !loaded.errors.empty();
    inventory->cancelled = loaded.outcome == PhaseOutcome::Cancelled;
    return inventory;
}

}  // namespace cw::cli
