#include "analysis/PrivacyBadgerSeed.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace cw {

PrivacyBadgerSeed readPrivacyBadgerSeed(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("Privacy Badger's tracker list is damaged: it is not valid JSON.");
    const auto map = document.is_object() ? document.find("action_map") : document.end();
    if (map == document.end() || !map->is_object())
        throw std::runtime_error("Privacy Badger's tracker list is not in the expected form: it has no \"action_map\".");

    PrivacyBadgerSeed seed;
    for (const auto& [domain, entry] : map->items()) {
        if (!entry.is_object()) continue;
        const auto action = entry.find("heuristicAction");
        if (action == entry.end() || !action->is_string()) continue;
        const auto& name = action->get_ref<const std::string&>();
        if (name == "block") seed.block.add(domain);
        if (name == "cookieblock") seed.cookieblock.add(domain);
    }
    return seed;
}

}  // namespace cw
