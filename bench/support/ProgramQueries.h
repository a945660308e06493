#pragma once

namespace cw::bench {

// The queries the program's load runs on each store, kept as the readers have them: the sqlite3
// program runs them for comparison, and the removal benchmark reads the stores' rows in the order
// they give, which is the order of the loaded records. The first columns are the removal's key.
constexpr const char* kFirefoxLoadQuery = "SELECT id, host, name, path, originAttributes FROM moz_cookies";
// A current Chrome store's: older ones read NULL for the key columns they lack.
constexpr const char* kChromeLoadQuery =
    "SELECT creation_utc, host_key, name, path, top_frame_site_key, source_scheme, source_port, "
    "has_cross_site_ancestor FROM cookies";

}  // namespace cw::bench
