#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "inventory/ChromeSourceColumns.h"

namespace cw {

enum class Browser : std::uint8_t { InternetExplorer, Chrome, Firefox };

// An Internet Explorer cookie lives in a file (with the other cookies of that file), named by its
// whole path: a shortened one may name another file.
struct IeFileKey {
    std::string path;

    friend bool operator==(const IeFileKey&, const IeFileKey&) = default;
};

// A Chrome row. creation_utc is not unique, so the key holds the row's host, name and path too,
// every byte as stored (a NUL inside a value is part of it), the top frame site that partitions
// the store where it has that column (nullopt where it has not), and the source columns that
// complete the store's unique key.
struct ChromeRowKey {
    std::int64_t creationUtc = 0;
    std::string hostKey;
    std::string name;
    std::string path;
    std::optional<std::string> topFrameSiteKey{};
    ChromeSourceColumns source{};

    friend bool operator==(const ChromeRowKey&, const ChromeRowKey&) = default;
};

// A Firefox row. Its id alone is not enough: Firefox gives a freed id to the next new cookie of
// any site, so the key holds the row's other columns that tell cookies apart, every byte as
// stored. A NULL column is told apart from an empty one.
struct FirefoxRowKey {
    std::int64_t id = 0;
    std::optional<std::string> originAttributes{};
    std::optional<std::string> host{};
    std::optional<std::string> name{};
    std::optional<std::string> path{};

    friend bool operator==(const FirefoxRowKey&, const FirefoxRowKey&) = default;
};

// Where a cookie lives in its browser's store; the alternatives follow the order of Browser.
using StoreKey = std::variant<IeFileKey, ChromeRowKey, FirefoxRowKey>;

inline Browser browserOf(const StoreKey& key) { return static_cast<Browser>(key.index()); }

}  // namespace cw
