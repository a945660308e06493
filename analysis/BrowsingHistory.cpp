/*
 * Reads a profile's history through its store format and reduces each page's host to its
 * registrable domain, so the set can be checked against cookie sites. readProfileHistory finds the
 * history's path from the cookie store's path.
 */
#include "analysis/BrowsingHistory.h"

#include "analysis/PublicSuffixes.h"
#include "inventory/formats/StoreFormats.h"

namespace cw {

VisitedSites readVisitedSites(StoreFormat format, const std::string& path) {
    VisitedSites visited;
    const auto& suffixes = PublicSuffixes::instance();
    const bool read = databaseFormatOf(format).readVisitedHosts(path, [&](std::string_view page) {
        const auto host = normalisedDomain(page);
        if (!host.empty()) visited.sites.emplace(suffixes.registrableDomain(host));
    });
    // A history that ends early (locked, damaged) cannot prove a site unvisited.
    if (!read) return VisitedSites{};
    // A history that was read in full but holds no sites is marked Empty rather than Read, so
    // holdsVisits stays false.
    visited.state = visited.sites.empty() ? VisitedSites::State::Empty : VisitedSites::State::Read;
    return visited;
}

VisitedSites readProfileHistory(const StoreLocation& store) {
    return readVisitedSites(store.format, databaseFormatOf(store.format).historyPath(store.path));
}

}  // namespace cw
