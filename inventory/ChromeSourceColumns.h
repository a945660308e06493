#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

// The columns of Chrome's unique key beside host, name, path and top frame site: the scheme and
// port of the page that set the cookie, and whether a frame above that page was of another site.
// Two rows may differ in these alone. Each is nullopt where the store has no such column (stores
// older than the column); a column the store has is always recorded.
struct ChromeSourceColumns {
    std::optional<std::int64_t> scheme{};
    std::optional<std::int64_t> port{};
    std::optional<std::int64_t> crossSiteAncestor{};

    friend bool operator==(const ChromeSourceColumns&, const ChromeSourceColumns&) = default;
};

// Each source column's name in the store, with the member holding it.
struct ChromeSourceColumn {
    std::string_view name;
    std::optional<std::int64_t> ChromeSourceColumns::*value;
};

inline constexpr std::array<ChromeSourceColumn, 3> kChromeSourceColumns{{
    {"source_scheme", &ChromeSourceColumns::scheme},
    {"source_port", &ChromeSourceColumns::port},
    {"has_cross_site_ancestor", &ChromeSourceColumns::crossSiteAncestor},
}};

}  // namespace cw
