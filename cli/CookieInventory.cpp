#include "cli/CookieInventory.h"

#include "cli/ConsoleBoxes.h"
#include "inventory/DatabaseReaders.h"
#include "inventory/IeCookieReader.h"
#include "inventory/LinuxBrowserDiscovery.h"
#include "inventory/RunningBrowserGuard.h"
#include "platform/OsVersion.h"
#include "platform/SystemProcessList.h"

namespace cw::cli {

std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err) {
    ConsoleBoxes boxes(err);
    const unsigned osMajorVersion = readOsVersion().major;
    if (checkRunningBrowsers(*makeSystemProcessList(), boxes, osMajorVersion)) return nullptr;
    auto inventory = std::make_unique<CookieInventory>();
    DiscoveryResult found = LinuxBrowserDiscovery::fromEnvironment()->discover(osMajorVersion);
    for (const auto& message : found.errors) err << message << '\n';
    inventory->failed = !found.errors.empty();
    for (auto& store : found.stores) inventory->table.addStore(std::move(store));
    loadTableStores(inventory->table);
    loadIeCookies(found.ieCookieDir, inventory->table);
    return inventory;
}

}  // namespace cw::cli
