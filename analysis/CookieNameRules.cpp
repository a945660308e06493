/*
 * Reads a tab-separated list of cookie-name rules, each one tracking or an exception, and answers
 * whether a cookie's name marks it a tracker on its site. Entries are kept in order in two
 * vectors, each with an index. Exact names sit in a map, other entries are keyed by their first
 * two bytes, and entries with a shorter start sit in a list scanned for every name. trackerNaming
 * walks the candidates, skipping any whose open part looks like a sign-in cookie or whose sites
 * include the cookie's own site, then checks the exceptions. The cookie's site is computed lazily,
 * at most once per lookup.
 */
#include "analysis/CookieNameRules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "analysis/PublicSuffixes.h"

namespace cw {
namespace {

// A name's first two bytes, by which the entries that are no exact name are found.
std::uint16_t startKey(std::string_view name) {
    // Example: "_ga" gives 0x5F67, with '_' in the high byte and 'g' in the low. Callers pass only
    // strings of two bytes or more.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(name[0]) << 8 | static_cast<unsigned char>(name[1]));
}
constexpr std::string_view kAnySuffix = ".*";

// Empty fields are kept, and a trailing separator gives an empty last part: "a,,b" gives three
// parts and "a," gives two.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Only the text is folded to lower case, so the word must already be written in lower case.
bool containsFolded(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           }) != text.end();
}

// A position past the end counts as an edge, so a word that ends the text qualifies.
bool isWordEdge(std::string_view text, std::size_t at) {
    return at >= text.size() || text[at] == '_' || text[at] == '-' || text[at] == '.';
}

// Whether the part of a name that a prefix leaves open looks like a sign-in's or a security
// cookie's: a site may put its own session after a vendor's prefix.
bool looksLikeSignIn(std::string_view text) {
    static constexpr std::array kWords = {"auth", "token", "login", "logged", "csrf", "xsrf", "passw", "secret", "sess"};
    for (const std::string_view word : kWords)
        if (containsFolded(text, word)) return true;
    // An upper-case "SID" counts unless a lower-case letter follows it: "SIDCC" counts, "SIDebar"
    // does not.
    for (auto at = text.find("SID"); at != std::string_view::npos; at = text.find("SID", at + 1))
        if (at + 3 >= text.size() || !(text[at + 3] >= 'a' && text[at + 3] <= 'z')) return true;
    // A lower-case "sid" counts only as a whole word between '_', '-', '.' or the ends: "my_sid"
    // counts, "inside" does not.
    for (auto at = text.find("sid"); at != std::string_view::npos; at = text.find("sid", at + 1))
        if ((at == 0 || isWordEdge(text, at - 1)) && isWordEdge(text, at + 3)) return true;
    return false;
}

CookieNameEntry::Match matchOf(std::string_view text, std::size_t line) {
    if (text == "exact") return CookieNameEntry::Match::Exact;
    if (text == "prefix") return CookieNameEntry::Match::Prefix;
    if (text == "affix") return CookieNameEntry::Match::Affix;
    if (text == "any") return CookieNameEntry::Match::Any;
    throw std::runtime_error("The cookie name list has an unknown kind of match \"" + std::string(text) +
                             "\" on line " + std::to_string(line) + ".");
}

// A site written as "label.*" is kept as written, to be compared with a cookie's first label; any
// other site is reduced to its registrable domain.
std::string siteOf(const std::string& host) {
    if (host.ends_with(kAnySuffix)) return host;
    return std::string(PublicSuffixes::instance().registrableDomain(normalisedDomain(host)));
}

bool isSite(std::string_view site, const CookieSite& cookie) {
    if (site.ends_with(kAnySuffix)) return site.substr(0, site.size() - kAnySuffix.size()) == cookie.firstLabel;
    return site == cookie.domain;
}

}  // namespace

bool CookieNameEntry::matches(std::string_view name) const {
    switch (match) {
        case Match::Exact:
            return name == start;
        case Match::Prefix:
            return name.starts_with(start);
        case Match::Affix:
            // The size check keeps start and end from overlapping: with start "ab" and end "ba",
            // "aba" is refused although it starts and ends with them.
            return name.size() >= start.size() + end.size() && name.starts_with(start) && name.ends_with(end);
        case Match::Any:
            break;
    }
    // Any matches every name, the empty one included.
    return true;
}

std::string CookieNameEntry::pattern() const {
    switch (match) {
        case Match::Exact:
            return start;
        case Match::Prefix:
            return start + "*";
        case Match::Affix:
            return start + "*" + end;
        case Match::Any:
            break;
    }
    return "*";
}

// Exact entries are filed by their full name. Other entries with a start shorter than two bytes,
// including the empty start of an Any entry, go to a list that every lookup scans.
void CookieNameRules::addTo(Index& index, const CookieNameEntry& entry, std::uint32_t place) {
    if (entry.match == CookieNameEntry::Match::Exact)
        index.exact[entry.start].push_back(place);
    else if (entry.start.size() < 2)
        index.shortStarts.push_back(place);
    else
        index.byStart[startKey(entry.start)].push_back(place);
}

CookieNameRules CookieNameRules::read(std::string_view text) {
    CookieNameRules rules;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        const auto fields = split(line, '\t');
        // A line has seven tab-separated fields: kind, match, name, sites, category, vendor and
        // source.
        if (fields.size() != 7 || (fields[0] != "track" && fields[0] != "except") || fields[2].empty())
            throw std::runtime_error("The cookie name list is damaged on line " + std::to_string(lineNumber) + ".");
        CookieNameEntry entry;
        entry.match = matchOf(fields[1], lineNumber);
        const auto name = fields[2];
        const auto star = name.find('*');
        if (entry.match == CookieNameEntry::Match::Affix) {
            if (star == std::string_view::npos)
                throw std::runtime_error("The cookie name list has an affix without \"*\" on line " +
                                         std::to_string(lineNumber) + ".");
            // Only the first "*" splits the name: "a*b*c" gives start "a" and end "b*c".
            entry.start = name.substr(0, star);
            entry.end = name.substr(star + 1);
        } else if (entry.match != CookieNameEntry::Match::Any) {
            entry.start = name;
        }
        if (!fields[3].empty())
            for (const auto site : split(fields[3], ',')) entry.sites.push_back(siteOf(std::string(site)));
        entry.category = fields[4];
        entry.vendor = fields[5];
        entry.source = fields[6];

        if (fields[0] == "track") {
            // Any is accepted only for an exception, where it covers every name on the entry's
            // sites.
            if (entry.match == CookieNameEntry::Match::Any)
                throw std::runtime_error("The cookie name list names every cookie a tracker on line " +
                                         std::to_string(lineNumber) + ".");
            entry.reason = reasonOf(entry);
            // The place is the entry's index in tracking_ before the push, which keeps the index
            // and the vector in step.
            addTo(rules.trackingIndex_, entry, static_cast<std::uint32_t>(rules.tracking_.size()));
            rules.tracking_.push_back(std::move(entry));
        } else {
            addTo(rules.exceptionIndex_, entry, static_cast<std::uint32_t>(rules.exceptions_.size()));
            rules.exceptions_.push_back(std::move(entry));
        }
    }
    return rules;
}

template <typename Visit>
bool CookieNameRules::anyNaming(const std::vector<CookieNameEntry>& entries, const Index& index, std::string_view name,
                                Visit visit) {
    // visit is called only on entries whose pattern matches the name, and a true from it stops the
    // search.
    const auto visitAll = [&](const std::vector<std::uint32_t>& places) {
        for (const auto place : places)
            if (entries[place].matches(name) && visit(entries[place])) return true;
        return false;
    };
    // Candidates are tried in this order: exact names, then entries sharing the name's first two
    // bytes, then the short starts. The first visit that returns true decides.
    if (const auto found = index.exact.find(name); found != index.exact.end() && visitAll(found->second)) return true;
    if (name.size() >= 2)
        if (const auto found = index.byStart.find(startKey(name)); found != index.byStart.end() && visitAll(found->second))
            return true;
    return visitAll(index.shortStarts);
}

// An exception with no sites applies everywhere. Otherwise one of its sites must match the cookie,
// by domain, or by first label for a "label.*" site.
bool CookieNameRules::isException(std::string_view name, const CookieSite& site) const {
    return anyNaming(exceptions_, exceptionIndex_, name, [&](const CookieNameEntry& entry) {
        return entry.sites.empty() ||
               std::any_of(entry.sites.begin(), entry.sites.end(), [&](const auto& s) { return isSite(s, site); });
    });
}

const CookieNameEntry* CookieNameRules::trackerNaming(std::string_view name,
                                                      const std::function<CookieSite()>& siteOfCookie) const {
    if (name.starts_with("__Host-") || name.starts_with("__Secure-")) return nullptr;
    const CookieNameEntry* found = nullptr;
    std::optional<CookieSite> site;
    anyNaming(tracking_, trackingIndex_, name, [&](const CookieNameEntry& entry) {
        // open is what the entry's start and end leave of the name. Example: for the affix
        // "_ga*_x" and the name "_ga_auth_x" it is "_auth", which looks like a sign-in, so the
        // entry is passed over.
        const auto open = name.substr(entry.start.size(), name.size() - entry.start.size() - entry.end.size());
        if (looksLikeSignIn(open)) return false;
        // The site is computed only once a candidate passes the sign-in check, and at most once
        // per lookup.
        if (!site) site = siteOfCookie();
        // A cookie set on one of the entry's listed sites is not named by this entry, and the
        // search moves on to the next candidate.
        if (std::find(entry.sites.begin(), entry.sites.end(), site->domain) != entry.sites.end()) return false;
        found = &entry;
        return true;
    });
    // site is always set when found is, because found is assigned only after site. An exception
    // that matches the name on this site cancels the verdict.
    return found != nullptr && !isException(name, *site) ? found : nullptr;
}

std::string CookieNameRules::reasonOf(const CookieNameEntry& entry) {
    // "an" is chosen when the category starts with a lower-case vowel. Example: vendor "V",
    // pattern "_ga*", category "analytics" and source "S" give "V: _ga*, an analytics cookie (S)".
    const bool vowel = !entry.category.empty() && std::string_view("aeiou").find(entry.category.front()) !=
                                                      std::string_view::npos;
    std::string text = entry.vendor.empty() ? std::string() : entry.vendor + ": ";
    return text + entry.pattern() + (vowel ? ", an " : ", a ") + entry.category + " cookie (" + entry.source + ")";
}

}  // namespace cw
