#pragma once

#include <string>
#include <string_view>

#include "analysis/AdblockHostRules.h"
#include "analysis/CookieNameRules.h"
#include "analysis/PrivacyBadgerSeed.h"

namespace cw {

// The file names of the lists, the same in the shipped folder and the cache.
inline constexpr std::string_view kEasyPrivacyFile = "easyprivacy.txt";
inline constexpr std::string_view kEasyListFile = "easylist.txt";
inline constexpr std::string_view kPrivacyBadgerFile = "seed.json";

// The tracker lists a verdict is taken from.
struct TrackerLists {
    AdblockHostRules easyPrivacy;
    AdblockHostRules easyList;
    PrivacyBadgerSeed privacyBadger;
    CookieNameRules cookieNames;
};

// The file's bytes; raises std::runtime_error naming the file when it cannot be read.
std::string readListFile(const std::string& path);

// Reads a filter list: the shipped copy, or the refreshed copy in the cache when that one can be
// read and says it is newer. A shipped copy that cannot be read raises std::runtime_error.
AdblockHostRules loadFilterList(const std::string& shippedFolder, const std::string& cacheFolder, std::string_view name);

// Reads all the lists: the filter lists as above, Privacy Badger's and the cookie names as shipped
// (they are never refreshed).
TrackerLists loadTrackerLists(const std::string& shippedFolder, const std::string& cacheFolder);

}  // namespace cw
