#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "inventory/StoreKey.h"
#include "inventory/StoreLocation.h"
#include "inventory/formats/CookieDatabaseFormat.h"

namespace cw {

// Every cookie database format, in the order the load reads their stores: Firefox's, then Chromium's.
std::span<const CookieDatabaseFormat* const> databaseFormats();

const CookieDatabaseFormat& databaseFormatOf(StoreFormat format);
// The format of the stores whose rows a browser's records stand for; raises std::invalid_argument
// for Internet Explorer, whose cookies are files (see IeCookieFiles).
const CookieDatabaseFormat& databaseFormatOf(Browser browser);

// The format storeFormatName writes down as name; nullopt for a name of none.
std::optional<StoreFormat> storeFormatNamed(std::string_view name);

}  // namespace cw
