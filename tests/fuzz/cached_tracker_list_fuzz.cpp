// A refreshed filter list as the user's cache holds it, read through the user-file reader beside a
// small shipped copy: whatever the cache holds, the shipped copy or the cached one serves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "FuzzFile.h"
#include "analysis/TrackerLists.h"
#include "platform/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cw::fuzz::OwnFolder shipped;
    static const cw::fuzz::OwnFolder cache;
    static const bool written = [] {
        const std::string list = "[Adblock Plus 2.0]\n! Last modified: 01 Jan 2020 00:00 UTC\n||tracker.test^\n";
        cw::fuzz::writeInput(cw::joinPath(shipped.path, cw::kEasyPrivacyFile),
                             reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
        return true;
    }();
    (void)written;
    cw::fuzz::writeInput(cw::joinPath(cache.path, cw::kEasyPrivacyFile), data, size);
    try {
        const auto rules = cw::loadFilterList(shipped.path, cache.path, cw::kEasyPrivacyFile);
        rules.trackerEntry("a.tracker.test");
    } catch (const std::runtime_error&) {
        // The shipped copy is always readable: a damaged cache must never stop the lists.
        std::abort();
    }
    return 0;
}
