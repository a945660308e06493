#pragma once

#include <string_view>

#include "analysis/DomainSet.h"

namespace cw {

// What Privacy Badger learned: the domains it blocks, and those whose cookies it blocks, each
// a tracker in a third-party context.
struct PrivacyBadgerSeed {
    DomainSet block;
    DomainSet cookieblock;
};

// Reads Privacy Badger's seed.json ("action_map": domain -> {"heuristicAction": ...}). Entries of
// another form are skipped; raises std::runtime_error, saying why, when the text is not such a file.
PrivacyBadgerSeed readPrivacyBadgerSeed(std::string_view text);

}  // namespace cw
