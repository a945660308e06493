#pragma once

#include <cstdint>
#include <functional>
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
    // As registrable domains, or "google.*": track: the vendor's own sites; except: where it holds
    // (none: everywhere).
    std::vector<std::string> sites;
    std::string category;
    std::string vendor;
    std::string source;
    std::string reason;  // a tracking entry's "Google Analytics: _ga, an analytics cookie (Open Cookie Database)"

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

    // The entry that makes the cookie a tracker on its site, or null. The site is asked for only
    // when an entry names the cookie: most names are on no entry, and a site costs a look-up.
    const CookieNameEntry* trackerNaming(std::string_view name, const std::function<CookieSite()>& siteOfCookie) const;
    bool empty() const { return tracking_.empty(); }

private:
    // Why a cookie is tracking: "Google Analytics: _ga, an analytics cookie (Open Cookie Database)".
    static std::string reasonOf(const CookieNameEntry& entry);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Entries by their place in their list: exact names by the name, the others by their first two
    // bytes (those that start shorter apart), so a cookie's name is compared with the few that could
    // start it.
    struct Index {
        std::unordered_map<std::string, std::vector<std::uint32_t>, Hash, std::equal_to<>> exact;
        std::unordered_map<std::uint16_t, std::vector<std::uint32_t>> byStart;
        std::vector<std::uint32_t> shortStarts;
    };

    static void addTo(Index& index, const CookieNameEntry& entry, std::uint32_t place);
    // Visits the entries that name the cookie until the visit says it is done.
    template <typename Visit>
    static bool anyNaming(const std::vector<CookieNameEntry>& entries, const Index& index, std::string_view name,
                          Visit visit);
    bool isException(std::string_view name, const CookieSite& site) const;

    std::vector<CookieNameEntry> tracking_;
    std::vector<CookieNameEntry> exceptions_;
    Index trackingIndex_, exceptionIndex_;
};

}  // namespace cw
