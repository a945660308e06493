#include "analysis/ListRefresh.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "analysis/AdblockHostRules.h"
#include "analysis/TrackerLists.h"
#include "platform/AtomicFile.h"
#include "platform/DownloadFolder.h"
#include "platform/Paths.h"

namespace cw {
namespace {

bool isFresh(const std::string& path, std::chrono::hours maxAge) {
    std::error_code failed;
    const auto written = std::filesystem::last_write_time(path, failed);
    return !failed && std::filesystem::file_time_type::clock::now() - written < maxAge;
}

}  // namespace

ListRefreshOutcome refreshFilterList(HttpClient& http, const std::string& url, std::string_view name,
                                     const std::string& shippedFolder, const std::string& cacheFolder,
                                     const HttpCancelCheck& cancelled, const TransferLimits& limits,
                                     std::chrono::hours maxAge) {
    ListRefreshOutcome outcome{std::string(name), url, false, {}};
    if (!url.starts_with("https://")) {
        outcome.failure = "The tracker list " + outcome.name + " is fetched over https only, not from \"" + url + "\".";
        return outcome;
    }
    if (cacheFolder.empty()) {
        outcome.failure = "The tracker lists have no folder to be refreshed into.";
        return outcome;
    }
    const auto target = joinPath(cacheFolder, name);
    if (isFresh(target, maxAge)) return outcome;
    try {
        const auto shipped = readAdblockHostRules(readListFile(joinPath(shippedFolder, name)));
        std::ostringstream body;
        http.get(url, body, {}, cancelled, limits);
        const auto bytes = std::move(body).str();
        // A cut or stale answer can still read as a list: it must hold about as many hosts as ours.
        if (const auto hosts = readAdblockHostRules(bytes).hostCount(); hosts * 2 < shipped.hostCount()) {
            outcome.failure = "The copy of " + outcome.name + " that came names " + std::to_string(hosts) +
                              " hosts, fewer than half of the " + std::to_string(shipped.hostCount()) +
                              " the shipped copy names; it was not kept.";
            return outcome;
        }
        makePrivateFolder(cacheFolder, "The tracker lists cannot be refreshed");
        try {
            replaceFileContent(target, bytes);
            outcome.stored = true;
        } catch (const std::runtime_error&) {
            outcome.failure = "The new copy of " + outcome.name + " cannot be written to \"" + cacheFolder + "\".";
        }
    } catch (const std::exception& error) {
        outcome.failure = outcome.name + " cannot be refreshed: " + error.what();
    }
    return outcome;
}

std::vector<ListRefreshOutcome> refreshFilterLists(HttpClient& http, const Settings& config,
                                                   const HttpCancelCheck& cancelled, std::chrono::hours maxAge) {
    std::vector<ListRefreshOutcome> outcomes;
    for (const auto& [url, name] :
         {std::pair{config.easyPrivacyUrl, kEasyPrivacyFile}, {config.easyListUrl, kEasyListFile}}) {
        if (url.empty()) continue;
        if (cancelled && cancelled()) break;
        outcomes.push_back(refreshFilterList(http, url, name, config.trackerListsFolder, config.trackerListsCacheFolder,
                                             cancelled, {kListSizeCap, kListTimeoutMs}, maxAge));
    }
    return outcomes;
}

ListRefresh::ListRefresh(Settings config, std::unique_ptr<HttpClient> http)
    : config_(std::move(config)), http_(std::move(http)) {}

void ListRefresh::start() {
    // In the background nothing is told: a failed refresh leaves the copy there serving.
    thread_ = std::jthread([this](std::stop_token stop) {
        refreshFilterLists(*http_, config_, [&stop] { return stop.stop_requested(); });
    });
}

}  // namespace cw
