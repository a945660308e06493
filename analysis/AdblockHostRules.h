#pragma once

#include <string>
#include <string_view>

#include "analysis/DomainSet.h"

namespace cw {

// The host verdicts of a filter list in Adblock Plus format (EasyPrivacy, EasyList).
struct AdblockHostRules {
    DomainSet hosts;             // "||host^" alone: the host is a tracker
    DomainSet thirdPartyHosts;   // "||host^$third-party": a tracker wherever it is not the site visited
    DomainSet thirdParty;        // "||host^" with other options: a tracker where it is a third party
    DomainSet exceptions;        // "@@||host^", alone or with only "$third-party": takes the host back
    std::string lastModified;  // the header's "Last modified" and "Version", as written
    std::string version;

    // The "||host^" entry that names the domain as a tracker, unless an exception takes it back.
    std::optional<std::string_view> trackerEntry(std::string_view domain) const;
    // The "||host^$third-party" entry that names it, unless an exception takes it back.
    std::optional<std::string_view> thirdPartyHostEntry(std::string_view domain) const;
    // Any entry that names it, counting the rules with other options, for a row set in a
    // third-party context.
    std::optional<std::string_view> thirdPartyEntry(std::string_view domain) const;
    // How many hosts the list names as trackers, in any context.
    std::size_t hostCount() const { return hosts.size() + thirdPartyHosts.size(); }
};

// Reads a list. Rules that are no host verdict (paths, wildcards, element hiding) and lines that are
// no rule are skipped. Raises std::runtime_error, saying why, when the text is not such a list.
AdblockHostRules readAdblockHostRules(std::string_view text);

// Whether list a says it is newer than list b: by "Last modified" when both give a date, else by
// "Version" when both give one; a list that gives either beats one that gives neither.
bool isNewerList(const AdblockHostRules& a, const AdblockHostRules& b);

}  // namespace cw
