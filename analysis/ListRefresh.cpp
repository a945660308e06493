#include "analysis/ListRefresh.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "analysis/AdblockHostRules.h"
#include "analysis/TrackerLists.h"
#include "platform/DownloadFolder.h"
#include "platform/Paths.h"

namespace cw {
namespace {

bool isFresh(const std::string& path) {
    std::error_code failed;
    const auto written = std::filesystem::last_write_time(path, failed);
    return !failed && std::filesystem::file_time_type::clock::now() - written < kListRefreshInterval;
}

// Writes the bytes to a new file beside the target, then renames it over the target, so that a
// reader sees the old copy or the new one, never a part.
bool replaceFile(const std::string& folder, const std::string& target, const std::string& bytes) {
    std::string temporary = joinPath(folder, ".list-XXXXXX");
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto step = write(fd, bytes.data() + written, bytes.size() - written);
        if (step <= 0) break;
        written += static_cast<std::size_t>(step);
    }
    const bool stored = written == bytes.size() && fsync(fd) == 0;
    close(fd);
    if (stored && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace

bool refreshFilterList(HttpClient& http, const std::string& url, std::string_view name, const std::string& shippedFolder,
                       const std::string& cacheFolder, const HttpCancelCheck& cancelled, const TransferLimits& limits) {
    if (!url.starts_with("https://") || cacheFolder.empty()) return false;
    const auto target = joinPath(cacheFolder, name);
    if (isFresh(target)) return false;
    try {
        const auto shipped = readAdblockHostRules(readListFile(joinPath(shippedFolder, name)));
        std::ostringstream body;
        http.get(url, body, {}, cancelled, limits);
        const auto bytes = std::move(body).str();
        // A cut or stale answer can still read as a list: it must hold about as many hosts as ours.
        if (readAdblockHostRules(bytes).hosts.size() * 2 < shipped.hosts.size()) return false;
        makePrivateFolder(cacheFolder, "The tracker lists cannot be refreshed");
        return replaceFile(cacheFolder, target, bytes);
    } catch (const std::exception&) {
        return false;  // the copy there serves, as before
    }
}

ListRefresh::ListRefresh(Settings config, std::unique_ptr<HttpClient> http)
    : config_(std::move(config)), http_(std::move(http)) {}

void ListRefresh::start() {
    thread_.start([this] {
        const HttpCancelCheck cancelled = [this] { return thread_.stopRequested(); };
        const auto& c = config_;
        refreshFilterList(*http_, c.easyPrivacyUrl, kEasyPrivacyFile, c.trackerListsFolder, c.trackerListsCacheFolder,
                          cancelled);
        if (thread_.stopRequested()) return;
        refreshFilterList(*http_, c.easyListUrl, kEasyListFile, c.trackerListsFolder, c.trackerListsCacheFolder,
                          cancelled);
    });
}

}  // namespace cw
