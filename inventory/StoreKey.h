#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace cw {

enum class Browser : std::uint8_t { InternetExplorer, Chrome, Firefox };

// An Internet Explorer cookie lives in a file of its own (with the other cookies of that file).
struct IeFileKey {
    std::string path;
};

// A Chrome row: creation_utc is not unique, so the key holds the row's host, name and path too.
struct ChromeRowKey {
    std::int64_t creationUtc = 0;
    std::string hostKey;
    std::string name;
    std::string path;
};

// A Firefox row.
struct FirefoxRowKey {
    std::int64_t id = 0;
};

// Where a cookie lives in its browser's store; the alternatives follow the order of Browser.
using StoreKey = std::variant<IeFileKey, ChromeRowKey, FirefoxRowKey>;

inline Browser browserOf(const StoreKey& key) { return static_cast<Browser>(key.index()); }

}  // namespace cw
