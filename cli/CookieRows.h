#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inventory/CookieTable.h"

namespace cw::cli {

// A cookie as the command line shows it: its store, and its row's own bytes (the key's texts,
// not the grid's shortened ones).
struct CookieRow {
    std::string browser;
    std::string profile;
    std::string store;  // the database file, or an Internet Explorer cookie file
    std::string host;
    std::string name;
    std::string path;
    std::optional<std::string> partition;  // Firefox originAttributes, Chrome top_frame_site_key
    Severity severity = Severity::NotAnalysed;
    std::string reason;  // why the analysis judged it so; empty where it said nothing
};

struct CookieFilter {
    std::optional<std::string> browser;  // as the store names its browser
    std::optional<std::string> domain;   // lower case; its subdomains match too
};

// A verdict as the command line names it: "tracking", "safe", "unknown", "unanalysed".
const char* verdictName(Severity severity);

// One record's cookie.
CookieRow cookieRow(const CookieTable& table, RecordId id);

// The table's cookies that pass the filter, in the order they were read.
std::vector<CookieRow> cookieRows(const CookieTable& table, const CookieFilter& filter);

}  // namespace cw::cli
