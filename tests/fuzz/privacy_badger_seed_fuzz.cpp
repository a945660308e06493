// Privacy Badger's seed.json, read into the domains it blocks and those whose cookies it blocks.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "analysis/PrivacyBadgerSeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto seed = cw::readPrivacyBadgerSeed(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const std::string_view domain : {"stats.g.doubleclick.net", "doubleclick.net", "net"}) {
            seed.block.entryNaming(domain);
            seed.cookieblock.entryNaming(domain);
        }
    } catch (const std::runtime_error&) {
        // A damaged file is refused with a sentence; that is its expected end.
    }
    return 0;
}
