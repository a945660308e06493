#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cw {

// The file name of the cookie name list in the shipped lists' folder.
inline constexpr std::string_view kCookieNamesFile = "cookie-names.tsv";

// One line of the name list: a name, or a name's fixed start (and end), with where it is from.
struct CookieNameEntry {
    enum class Match : std::uint8_t { Exact, Prefix, Affix, Any };
    Match match = Match::Exact;
    std::string start;  // the whole name (Exact), its start (Prefix, Affix)
    std::string end;    // an Affix's end
    std::vector<std::string> sites;  // track: the vendor's own sites; except: where it holds (none: everywhere)
    std::string category;
    std::string vendor;
    std::string source;

    bool matches(std::string_view name) const;
    // The entry as the list writes it: "_ga", "_ga_*", "mp_*_mixpanel".
    std::string pattern() const;
};

// The site of a cookie, as the name rule compares it: its registrable domain, and that domain's
// first label for the exceptions that name a site under any suffix ("google.*").
struct CookieSite {
    std::string_view domain;
    std::string_view firstLabel;
};

// Cookie names that are first-party analytics or advertising on any site (the Google Analytics
// "_ga", the Meta pixel's "_fbp"), made from cookie databases and ad blockers' cookie rules by a
// script and shipped as a list. A cookie is tracking by its name when
//   - an entry names it (letter case counts),
//   - it is not a "__Host-" or "__Secure-" cookie,
//   - the part of its name a prefix leaves open does not look like a sign-in,
//   - its site is none of the entry's vendor's own sites ("datr" on facebook.com is Facebook's own),
//   - and no exception keeps the name on its site (a site's own necessary cookie).
class CookieNameRules {
public:
    // Reads the list; raises std::runtime_error saying which line is wrong.
    static CookieNameRules read(std::string_view text);

    // The entry that makes the cookie a tracker on that site, or null.
    const CookieNameEntry* trackerNaming(std::string_view name, const CookieSite& site) const;
    // Whether an entry names the cookie on some site: a quick test before the site is looked up.
    bool mayName(std::string_view name) const;
    bool empty() const { return tracking_.empty(); }

    // Why a cookie is tracking: "Google Analytics: _ga, an analytics cookie (Open Cookie Database)".
    static std::string reason(const CookieNameEntry& entry);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Index = std::unordered_map<std::string, std::vector<std::uint32_t>, Hash, std::equal_to<>>;

    // The entries of `entries` (by their place in it) that name the cookie.
    static void addTo(Index& exact, Index& byStart, const CookieNameEntry& entry, std::uint32_t place);
    template <typename Visit>
    static bool anyNaming(const std::vector<CookieNameEntry>& entries, const Index& exact, const Index& byStart,
                          std::string_view name, Visit visit);
    bool isException(std::string_view name, const CookieSite& site) const;

    std::vector<CookieNameEntry> tracking_;
    std::vector<CookieNameEntry> exceptions_;
    // Exact names by the name; prefixes and affixes by their first two bytes, so a cookie's name is
    // compared with the few that could start it.
    Index trackingExact_, trackingByStart_, exceptionExact_, exceptionByStart_;
    // The registrable domains of the tracking entries' vendor sites, beside the entries.
    std::vector<std::vector<std::string>> ownSites_;
};

}  // namespace cw
