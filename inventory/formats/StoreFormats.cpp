/*
 * Looks up the cookie database formats in one fixed list holding Firefox's format and then
 * Chromium's, by store format, by browser or by the name storeFormatName writes. Each lookup walks
 * that list through find and takes the first entry that matches.
 */
#include "inventory/formats/StoreFormats.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "inventory/formats/ChromiumFormat.h"
#include "inventory/formats/FirefoxFormat.h"

namespace cw {
namespace {

// Returns the first listed format the predicate accepts, or nullptr when none does; callers decide
// whether a miss is an error.
template <typename Matches>
const CookieDatabaseFormat* find(Matches matches) {
    const auto formats = databaseFormats();
    const auto at = std::find_if(formats.begin(), formats.end(), matches);
    return at == formats.end() ? nullptr : *at;
}

}  // namespace

std::span<const CookieDatabaseFormat* const> databaseFormats() {
    // Made at the first call, so a caller's static data can ask too.
    static const FirefoxFormat firefox;
    static const ChromiumFormat chromium;
    // The array holds pointers to function-local statics, so the span handed out stays valid for
    // the life of the program.
    static const std::array<const CookieDatabaseFormat*, 2> formats{&firefox, &chromium};
    return formats;
}

const CookieDatabaseFormat& databaseFormatOf(StoreFormat format) {
    return *find([format](const CookieDatabaseFormat* known) { return known->format() == format; });
}

const CookieDatabaseFormat& databaseFormatOf(Browser browser) {
    const auto* format = find([browser](const CookieDatabaseFormat* known) { return known->browser() == browser; });
    if (format == nullptr) throw std::invalid_argument("The browser's cookies are no database rows.");
    return *format;
}

std::optional<StoreFormat> storeFormatNamed(std::string_view name) {
    const auto* format =
        find([name](const CookieDatabaseFormat* known) { return storeFormatName(known->format()) == name; });
    if (format == nullptr) return std::nullopt;
    return format->format();
}

}  // namespace cw
