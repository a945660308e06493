#include "cli/CookieInventory.h"

#include "cli/BrowserCheck.h"
#include "inventory/CookieLoad.h"
#include "inventory/linux/LinuxStoreDiscovery.h"

namespace cw::cli {

std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err) {
    if (!noBrowserRuns(err)) return nullptr;
    auto inventory = std::make_unique<CookieInventory>();
    const LoadResult loaded = loadCookies(*LinuxStoreDiscovery::fromEnvironment(), inventory->table, {});
    for (const auto& message : loaded.errors) err << message << '\n';
    inventory->failed = !loaded.errors.empty();
    return inventory;
}

}  // namespace cw::cli
