#include "cli/CookieInventory.h"

#include "cli/BrowserCheck.h"
#include "inventory/DatabaseReaders.h"
#include "inventory/IeCookieReader.h"
#include "inventory/linux/LinuxStoreDiscovery.h"

namespace cw::cli {

std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err) {
    if (!noBrowserRuns(err)) return nullptr;
    auto inventory = std::make_unique<CookieInventory>();
    DiscoveryResult found = LinuxStoreDiscovery::fromEnvironment()->discover();
    for (const auto& message : found.errors) err << message << '\n';
    inventory->failed = !found.errors.empty();
    for (auto& store : found.stores) inventory->table.addStore(std::move(store));
    loadTableStores(inventory->table);
    loadIeCookies(found.ieCookieDir, inventory->table);
    return inventory;
}

}  // namespace cw::cli
