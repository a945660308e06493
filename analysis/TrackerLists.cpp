/*
 * Reads the tracker lists from disk into a TrackerLists. Each file is read whole by readListFile,
 * which turns a read error and an empty result alike into std::runtime_error. A shipped list that
 * fails to read or parse has its error rethrown with its path added, so loading stops at the first
 * bad shipped file. Only the two filter lists may come from the cache folder instead, and only
 * when the cached copy parses and isNewerList prefers it.
 */
#include "analysis/TrackerLists.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace cw {
namespace {

// A list as the program ships it, read by its reader; a failure names the file.
template <typename Reader>
auto readShippedList(const std::string& shippedFolder, std::string_view name, Reader reader) {
    const auto path = joinPath(shippedFolder, name);
    try {
        return reader(readListFile(path));
    } catch (const std::runtime_error& error) {
        // Only std::runtime_error is rewrapped: the reader's own message is kept and the path
        // follows it in parentheses; other exceptions pass unchanged.
        throw std::runtime_error(std::string(error.what()) + " (" + path + ")");
    }
}

}  // namespace

std::string readListFile(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        // A runtime_error while reading becomes the "cannot be read" message; an empty optional
        // becomes "cannot be opened".
        bytes = readFileIfPresent(path);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("The tracker list \"" + path + "\" cannot be read.");
    }
    if (!bytes) throw std::runtime_error("The tracker list \"" + path + "\" cannot be opened.");
    return std::move(*bytes);
}

AdblockHostRules loadFilterList(const std::string& shippedFolder, const std::string& cacheFolder,
                                std::string_view name) {
    // The shipped copy is read first and must succeed: its error propagates even when a good
    // cached copy exists.
    auto shipped = readShippedList(shippedFolder, name, readAdblockHostRules);
    // An empty cache folder means no cached copy is looked for.
    if (cacheFolder.empty()) return shipped;
    try {
        auto cached = readAdblockHostRules(readListFile(joinPath(cacheFolder, name)));
        // A cached list that parses but is not newer by isNewerList is dropped, and the shipped
        // copy is returned.
        if (isNewerList(cached, shipped)) return cached;
    } catch (const std::runtime_error&) {
        // No refreshed copy, or a damaged one: the shipped copy serves.
    }
    return shipped;
}

TrackerLists loadTrackerLists(const std::string& shippedFolder, const std::string& cacheFolder) {
    TrackerLists lists;
    // Loaded in this order; the first shipped file that fails ends the load with its exception,
    // and no partial TrackerLists is returned.
    lists.easyPrivacy = loadFilterList(shippedFolder, cacheFolder, kEasyPrivacyFile);
    lists.easyList = loadFilterList(shippedFolder, cacheFolder, kEasyListFile);
    // These two are read only from the shipped folder; cacheFolder is not consulted for them.
    lists.privacyBadger = readShippedList(shippedFolder, kPrivacyBadgerFile, readPrivacyBadgerSeed);
    lists.cookieNames = readShippedList(shippedFolder, kCookieNamesFile, CookieNameRules::read);
    return lists;
}

}  // namespace cw
