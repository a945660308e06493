#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Settings.h"

namespace cw {

// Bounds of one list's download: the lists are a few megabytes.
inline constexpr std::int64_t kListSizeCap = std::int64_t{32} << 20;
inline constexpr long kListTimeoutMs = 120000;
// A refreshed copy younger than this is not fetched again.
inline constexpr std::chrono::hours kListRefreshInterval{24 * 7};

// What became of one list's refresh.
struct ListRefreshOutcome {
    std::string name;  // the list's file name
    std::string url;
    bool stored = false;  // a new copy took the cached copy's place
    std::string failure;  // why it was not, when it was due: a sentence for the user
};

// Fetches a fresh copy of one filter list into the cache folder, unless the cached copy is younger
// than maxAge. The address must be https; the download is kept only when it reads as a filter list
// with at least half the host rules of the shipped copy, and it replaces the cached copy at once
// (written beside it, then renamed). Any failure keeps what was there: the shipped copy or the
// older one serves.
ListRefreshOutcome refreshFilterList(HttpClient& http, const std::string& url, std::string_view name,
                                     const std::string& shippedFolder, const std::string& cacheFolder,
                                     const HttpCancelCheck& cancelled,
                                     const TransferLimits& limits = {kListSizeCap, kListTimeoutMs},
                                     std::chrono::hours maxAge = kListRefreshInterval);

// Refreshes EasyPrivacy and EasyList, in that order, from the addresses the settings give; a list
// without an address is left out. Stops before the second when cancelled.
std::vector<ListRefreshOutcome> refreshFilterLists(HttpClient& http, const Settings& config,
                                                   const HttpCancelCheck& cancelled,
                                                   std::chrono::hours maxAge = kListRefreshInterval);

// Refreshes EasyPrivacy and EasyList from the addresses the settings give (none: nothing to do),
// in the background, with a client of its own. Destroying it cancels a download in progress.
class ListRefresh {
public:
    ListRefresh(Settings config, std::unique_ptr<HttpClient> http);
    void start();

private:
    Settings config_;
    std::unique_ptr<HttpClient> http_;
    std::jthread thread_;  // last: destroying it asks the refresh to stop and waits, before the client goes
};

}  // namespace cw
