#include "cli/CookieInventory.h"

#include "cli/ConsoleBoxes.h"
#include "inventory/DatabaseReaders.h"
#include "inventory/IeCookieReader.h"
#include "inventory/RunningBrowserGuard.h"
#include "inventory/linux/LinuxStoreDiscovery.h"
#include "platform/SystemProcessList.h"

namespace cw::cli {

std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err) {
    ConsoleBoxes boxes(err);
    if (checkRunningBrowsers(*makeSystemProcessList(), boxes)) return nullptr;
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
