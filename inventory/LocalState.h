#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cw {

// A profile a Chromium-format browser's Local State lists: its folder (one plain name inside the
// browser's folder, never a path) and the name the user gave it.
struct LocalStateProfile {
    std::string folder;
    std::string name;

    bool operator==(const LocalStateProfile&) const = default;
};

// The profiles of a Local State text in its order; none when it is no JSON object of the
// expected form. Only the few levels that hold profiles are kept, however deep the text nests.
std::vector<LocalStateProfile> parseLocalStateProfiles(std::string_view text);

// The profiles of the Local State file; none when it cannot be read (missing, no regular file,
// larger than a Local State ever is).
std::vector<LocalStateProfile> readLocalStateProfiles(const std::string& path);

}  // namespace cw
