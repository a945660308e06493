#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "inventory/CookieTable.h"

namespace cw::bench {

// A Firefox cookies.sqlite (WAL) and a Chrome Cookies database (rollback journal) shaped like a
// real user's: half the cookies each, every column filled, 22-character domains each holding five
// cookies spread through the stores, encrypted Chrome values and long Firefox ones.
struct RealisticStores {
    std::string firefox;
    std::string chrome;
    std::size_t firefoxCookies = 0;
    std::size_t chromeCookies = 0;
};

// The stores of that many cookies in folder: made on the first call, found again on later ones
// (a half-made set from an interrupted run is made anew). Raises std::runtime_error on failure.
RealisticStores realisticStores(const std::filesystem::path& folder, std::size_t cookies);

// Adds both stores to the table, the Firefox one first, ready for the program's load.
void addRealisticStores(CookieTable& table, const RealisticStores& stores);

}  // namespace cw::bench
