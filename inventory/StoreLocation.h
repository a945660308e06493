#pragma once

#include <optional>
#include <string>

#include "inventory/StoreKey.h"

namespace cw {

// How a browser keeps its cookies: Chromium's "Cookies" database or Firefox's "cookies.sqlite".
enum class StoreFormat { Chromium, Firefox };

// The format of the stores a browser's tab and row keys stand for; Internet Explorer keeps files.
inline std::optional<StoreFormat> storeFormatOf(Browser browser) {
    if (browser == Browser::Chrome) return StoreFormat::Chromium;
    if (browser == Browser::Firefox) return StoreFormat::Firefox;
    return std::nullopt;
}

// The format's name where it is written down: "chromium" or "firefox" (backups keep it, and the
// command line prints it).
inline const char* storeFormatName(StoreFormat format) {
    return format == StoreFormat::Firefox ? "firefox" : "chromium";
}

// One cookie database of one browser profile.
struct StoreLocation {
    StoreFormat format = StoreFormat::Chromium;
    std::string browser;  // as the user knows it: "Chromium", "Brave", "Firefox", ...
    std::string profile;  // the profile's name as the browser shows it
    std::string path;     // the database file

    bool operator==(const StoreLocation&) const = default;
};

}  // namespace cw
