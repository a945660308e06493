#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "inventory/ChromeSourceColumns.h"

namespace cw::test {

// A Chrome store as a version of the browser left it: the current one, or one without the key
// columns that came later. Rows made by createChromeStore, then dropChromeColumns, read with the
// top frame site and source columns given here.
struct ChromeStoreShape {
    const char* name;
    std::vector<std::string> dropped;
    std::optional<std::string> topFrameSiteKey;
    ChromeSourceColumns source;
};

inline const ChromeStoreShape kChromeStoreShapes[] = {
    {"Current", {}, "", {2, 443, 0}},
    {"WithoutCrossSiteAncestor", {"has_cross_site_ancestor"}, "", {2, 443, std::nullopt}},
    {"WithoutPartitioning", {"has_cross_site_ancestor", "top_frame_site_key"}, std::nullopt, {2, 443, std::nullopt}},
    {"WithoutSourceColumns",
     {"has_cross_site_ancestor", "top_frame_site_key", "source_scheme", "source_port"},
     std::nullopt,
     {}},
};

inline void PrintTo(const ChromeStoreShape& shape, std::ostream* os) { *os << shape.name; }

}  // namespace cw::test
