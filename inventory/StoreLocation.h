#pragma once

#include <string>

namespace cw {

// How a browser keeps its cookies: Chromium's "Cookies" database or Firefox's "cookies.sqlite".
enum class StoreFormat { Chromium, Firefox };

// One cookie database of one browser profile.
struct StoreLocation {
    StoreFormat format = StoreFormat::Chromium;
    std::string browser;  // as the user knows it: "Chromium", "Brave", "Firefox", ...
    std::string profile;  // the profile's name as the browser shows it
    std::string path;     // the database file

    bool operator==(const StoreLocation&) const = default;
};

}  // namespace cw
