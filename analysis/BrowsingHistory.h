#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "inventory/StoreLocation.h"

namespace cw {

// The sites (registrable domains) a profile's own history shows the user visiting as pages.
struct VisitedSites {
    enum class State { Unreadable, Empty, Read };
    State state = State::Unreadable;
    std::unordered_set<std::string> sites;

    bool holdsVisits() const { return state == State::Read; }
    bool contains(std::string_view site) const { return sites.contains(std::string(site)); }
};

// The history at path, kept as the browsers of the format keep it (see CookieDatabaseFormat::
// readVisitedHosts for what counts as a visit). A history that is missing, locked or damaged is
// Unreadable.
VisitedSites readVisitedSites(StoreFormat format, const std::string& path);

// The history of the profile whose cookie store this is, opened read-only like the store.
VisitedSites readProfileHistory(const StoreLocation& store);

}  // namespace cw
