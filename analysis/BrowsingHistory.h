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

// Chromium's "History": visits that showed a page in a tab, at the end of their redirect chain
// (an ad's click-through redirects on; a frame shows no page).
VisitedSites readChromiumHistory(const std::string& path);
// Firefox's "places.sqlite": visits to places shown as pages (redirect sources are hidden places),
// other than links followed inside a frame.
VisitedSites readFirefoxHistory(const std::string& path);

// The history of the profile whose cookie store this is, opened read-only like the store. A
// history that is missing, locked or damaged is Unreadable.
VisitedSites readProfileHistory(const StoreLocation& store);

}  // namespace cw
