/*
 * Runs the two halves of a cookie load. Discovery fills the table's store list; then each store is
 * read by its database format, and the Internet Explorer folder is read last. Discovery's messages
 * come first in the combined error list, and cancellation is checked between stores.
 */
#include "inventory/CookieLoad.h"

#include <exception>
#include <stdexcept>

#include "inventory/formats/IeCookieFiles.h"
#include "inventory/formats/StoreFormats.h"

namespace cw {

namespace {

// Any std::exception from discovery becomes a result with no stores and that exception's message
// as its only error.
DiscoveryResult discoverOrReport(StoreDiscovery& discovery) {
    try {
        return discovery.discover();
    } catch (const std::exception& error) {
        DiscoveryResult failed;
        failed.errors.push_back(error.what());
        return failed;
    }
}

}  // namespace

DiscoveryReport addDiscoveredStores(StoreDiscovery& discovery, CookieTable& table) {
    DiscoveryResult found = discoverOrReport(discovery);
    for (auto& store : found.stores) table.addStore(std::move(store));
    return {std::move(found.ieCookieDir), std::move(found.errors)};
}

LoadResult readCookies(CookieTable& table, const std::string& ieCookieDir, const PhaseCallbacks& callbacks) {
    LoadResult result;
    const auto& stores = table.stores();
    // There is one step per store plus one for the IE folder, so two stores report 1/3, then 2/3,
    // then 3/3. A store whose format matches none of databaseFormats is neither read nor counted,
    // and the final report still reaches total.
    const std::size_t total = stores.size() + 1;
    std::size_t done = 0;
    for (const CookieDatabaseFormat* format : databaseFormats()) {
        for (StoreIndex index = 0; index < stores.size(); ++index) {
            if (stores[index].format != format->format()) continue;
            if (callbacks.isCancelled()) return {PhaseOutcome::Cancelled, std::move(result.errors)};
            try {
                format->readCookies(stores[index].path, table, index);
            } catch (const std::runtime_error& error) {
                result.errors.push_back(error.what());
            }
            callbacks.report(++done, total);
        }
    }
    if (callbacks.isCancelled()) return {PhaseOutcome::Cancelled, std::move(result.errors)};
    IeCookieFiles().readFolder(ieCookieDir, table);
    callbacks.report(total, total);
    return result;
}

LoadResult loadCookies(StoreDiscovery& discovery, CookieTable& table, const PhaseCallbacks& callbacks) {
    DiscoveryReport found = addDiscoveredStores(discovery, table);
    LoadResult read = readCookies(table, found.ieCookieDir, callbacks);
    found.errors.insert(found.errors.end(), read.errors.begin(), read.errors.end());
    return {read.outcome, std::move(found.errors)};
}

}  // namespace cw
