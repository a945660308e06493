// A filter list in Adblock Plus format (EasyPrivacy, EasyList, or a refreshed download), read into
// host verdicts, then asked about a few hosts and compared by age with itself.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "analysis/AdblockHostRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto rules = cw::readAdblockHostRules(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const std::string_view domain : {"ib.adnxs.com", "adnxs.com", "com", "a.b.c.d.test"}) {
            rules.trackerEntry(domain);
            rules.thirdPartyHostEntry(domain);
            rules.thirdPartyEntry(domain);
        }
        cw::isNewerList(rules, rules);
        cw::isNewerList(rules, cw::AdblockHostRules{});
    } catch (const std::runtime_error&) {
        // A text that is no filter list is refused with a sentence; that is its expected end.
    }
    return 0;
}
