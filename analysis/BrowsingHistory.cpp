#include "analysis/BrowsingHistory.h"

#include <filesystem>

#include "analysis/PublicSuffixes.h"
#include "inventory/SqliteConnection.h"

namespace cw {
namespace {

// The page's host from an http or https address; empty for other schemes.
std::string_view hostOfUrl(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (!url.starts_with(scheme)) continue;
        url.remove_prefix(scheme.size());
        url = url.substr(0, url.find_first_of("/?#"));
        if (const auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
        if (url.starts_with('[')) return {};  // an address, no site
        return url.substr(0, url.find(':'));
    }
    return {};
}

// Firefox keeps a place's host reversed, with a trailing dot: "moc.elgoog.www.".
std::string hostOfReversed(std::string_view reversed) {
    std::string host(reversed.rbegin(), reversed.rend());
    if (!host.empty() && host.front() == '.') host.erase(0, 1);
    return host;
}

template <typename HostOfRow>
VisitedSites readSites(const std::string& path, const char* query, HostOfRow hostOfRow) {
    VisitedSites visited;
    // Opened as the stores are: read-only, never created, never taken as an address.
    const auto opened = openStore(path, StoreAccess::Read);
    if (opened.status != StoreOpenStatus::Opened) return visited;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(opened.connection.get(), query, -1, &raw, nullptr) != SQLITE_OK) return visited;
    const SqliteStatement statement(raw);
    const auto& suffixes = PublicSuffixes::instance();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        if (text == nullptr) continue;
        const auto host = normalisedDomain(hostOfRow(std::string_view(text, sqlite3_column_bytes(statement.get(), 0))));
        if (!host.empty()) visited.sites.emplace(suffixes.registrableDomain(host));
    }
    // A history that ends early (locked, damaged) cannot prove a site unvisited.
    if (step != SQLITE_DONE) return VisitedSites{};
    visited.state = visited.sites.empty() ? VisitedSites::State::Empty : VisitedSites::State::Read;
    return visited;
}

}  // namespace

VisitedSites readChromiumHistory(const std::string& path) {
    // The low byte of a transition is its core type (3 and 4: subframes); 0x20000000 ends a chain.
    return readSites(path,
                     "SELECT url FROM urls WHERE id IN (SELECT url FROM visits "
                     "WHERE (transition & 255) NOT IN (3, 4) AND (transition & 536870912) != 0)",
                     hostOfUrl);
}

VisitedSites readFirefoxHistory(const std::string& path) {
    // Visit type 8 is a link followed inside a frame.
    return readSites(path,
                     "SELECT DISTINCT rev_host FROM moz_places p WHERE p.hidden = 0 AND EXISTS "
                     "(SELECT 1 FROM moz_historyvisits v WHERE v.place_id = p.id AND v.visit_type != 8)",
                     hostOfReversed);
}

VisitedSites readProfileHistory(const StoreLocation& store) {
    namespace fs = std::filesystem;
    auto profile = fs::path(store.path).parent_path();
    if (store.format == StoreFormat::Firefox) return readFirefoxHistory((profile / "places.sqlite").string());
    // Chromium keeps its cookies in the profile folder or in its "Network" folder, the history in the profile folder.
    if (profile.filename() == "Network") profile = profile.parent_path();
    return readChromiumHistory((profile / "History").string());
}

}  // namespace cw
