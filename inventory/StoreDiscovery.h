#pragma once

#include <string>
#include <vector>

#include "inventory/StoreLocation.h"

namespace cw {

// Where this user's browsers keep their cookies: every cookie database found, and Internet
// Explorer's cookie folder (empty when there is none). Errors holds messages for the error box (a
// browser whose lookup failed is left out; discovery still completes).
struct DiscoveryResult {
    std::vector<StoreLocation> stores;
    std::string ieCookieDir;
    std::vector<std::string> errors;
};

// Finds this user's cookie stores; one implementation per platform.
class StoreDiscovery {
public:
    virtual ~StoreDiscovery() = default;
    virtual DiscoveryResult discover() = 0;
};

}  // namespace cw
