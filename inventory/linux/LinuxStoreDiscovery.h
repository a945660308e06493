#pragma once

#include <string>
#include <vector>

#include "inventory/StoreLocation.h"

namespace cw {

struct FoundStores {
    std::vector<StoreLocation> stores;
    std::vector<std::string> errors;  // for the error box; the stores that could be read are still found
};

// Every cookie database of every profile of the Chromium-format browsers (Google Chrome, Chromium,
// Brave, Microsoft Edge, Vivaldi, Opera) and the Firefox-format ones (Firefox, LibreWolf, Waterfox)
// in a Linux home: native, Snap and Flatpak installs. A profile without a database is left out; a
// store reached by two paths (a linked folder) is listed once. configHome is $XDG_CONFIG_HOME or
// home/.config.
FoundStores findLinuxCookieStores(const std::string& home, const std::string& configHome);

}  // namespace cw
