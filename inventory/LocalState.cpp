/*
 * Extracts the profile folders and shown names from a Chromium Local State JSON text, reading only
 * profile.info_cache; a read failure and a parse failure both end in an empty list rather than an
 * error.
 */
#include "inventory/LocalState.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/TextFile.h"

namespace cw {
namespace {

// profile.info_cache.<folder>.name lies four levels down; anything deeper is skipped as it is
// read, so a deeply nested file costs no more than a flat one.
constexpr int kDeepestKeptLevel = 4;

// Rejects anything that could leave the browser's folder when joined to it: empty names, dot
// names, slashes and embedded NULs.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

std::vector<LocalStateProfile> parseLocalStateProfiles(std::string_view text) {
    // Returning false for an object or array that opens at depth kDeepestKeptLevel or deeper drops
    // it during parsing; every other event is kept.
    const auto keepShallow = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        return !opens || depth < kDeepestKeptLevel;
    };
    // With exceptions off, malformed text yields a discarded value instead of throwing.
    const auto state = nlohmann::json::parse(text.begin(), text.end(), keepShallow, false);
    if (state.is_discarded() || !state.is_object()) return {};
    const auto profile = state.find("profile");
    if (profile == state.end() || !profile->is_object()) return {};
    const auto cache = profile->find("info_cache");
    if (cache == profile->end() || !cache->is_object()) return {};
    std::vector<LocalStateProfile> profiles;
    for (const auto& [folder, info] : cache->items()) {
        if (!isPlainName(folder)) continue;
        // The folder doubles as the name when the entry has no string name.
        std::string name = folder;
        if (info.is_object()) {
            const auto shown = info.find("name");
            if (shown != info.end() && shown->is_string()) name = shown->get<std::string>();
        }
        profiles.push_back({folder, name});
    }
    return profiles;
}

std::vector<LocalStateProfile> readLocalStateProfiles(const std::string& path) {
    std::string text;
    try {
        text = TextFileReader(path).readRest();
    } catch (const std::exception&) {
        return {};
    }
    return parseLocalStateProfiles(text);
}

}  // namespace cw
