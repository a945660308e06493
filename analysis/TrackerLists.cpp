#include "analysis/TrackerLists.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace cw {

std::string readListFile(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = readFileIfPresent(path);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("The tracker list \"" + path + "\" cannot be read.");
    }
    if (!bytes) throw std::runtime_error("The tracker list \"" + path + "\" cannot be opened.");
    return std::move(*bytes);
}

AdblockHostRules loadFilterList(const std::string& shippedFolder, const std::string& cacheFolder,
                                std::string_view name) {
    const auto shippedPath = joinPath(shippedFolder, name);
    AdblockHostRules shipped;
    try {
        shipped = readAdblockHostRules(readListFile(shippedPath));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + " (" + shippedPath + ")");
    }
    if (cacheFolder.empty()) return shipped;
    try {
        auto cached = readAdblockHostRules(readListFile(joinPath(cacheFolder, name)));
        if (isNewerList(cached, shipped)) return cached;
    } catch (const std::runtime_error&) {
        // No refreshed copy, or a damaged one: the shipped copy serves.
    }
    return shipped;
}

TrackerLists loadTrackerLists(const std::string& shippedFolder, const std::string& cacheFolder) {
    TrackerLists lists;
    lists.easyPrivacy = loadFilterList(shippedFolder, cacheFolder, kEasyPrivacyFile);
    lists.easyList = loadFilterList(shippedFolder, cacheFolder, kEasyListFile);
    const auto seedPath = joinPath(shippedFolder, kPrivacyBadgerFile);
    try {
        lists.privacyBadger = readPrivacyBadgerSeed(readListFile(seedPath));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + " (" + seedPath + ")");
    }
    return lists;
}

}  // namespace cw
