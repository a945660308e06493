#include "inventory/formats/FirefoxFormat.h"

#include <filesystem>

namespace cw {
namespace {

constexpr RecordColumns kColumns{"id", "host", "name", "path", "originAttributes"};

std::optional<std::string> owned(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return std::string(*text);
}

}  // namespace

const RecordColumns& FirefoxFormat::recordColumns() const { return kColumns; }

// The id alone is not enough: Firefox gives a freed id to the next new cookie of any site. A NULL
// column stays apart from an empty one.
StoreKey FirefoxFormat::keyOf(const CookieSource& row) const {
    return FirefoxRowKey{row.number, owned(row.partition), owned(row.host), owned(row.name), owned(row.path)};
}

// IS, not =, so that a NULL column matches a NULL in the key.
KeyMatch FirefoxFormat::matchOf(const StoreKey& storeKey) const {
    const auto& key = std::get<FirefoxRowKey>(storeKey);
    KeyMatch match(cookieTable());
    match.equals(kColumns.number, key.id);
    match.is(kColumns.host, key.host);
    match.is(kColumns.name, key.name);
    match.is(kColumns.path, key.path);
    match.is(kColumns.partition, key.originAttributes);
    return match;
}

std::string FirefoxFormat::historyPath(const std::string& storePath) const {
    return (std::filesystem::path(storePath).parent_path() / "places.sqlite").string();
}

// Visits to places shown as pages (redirect sources are hidden places), other than links followed
// inside a frame (visit type 8).
const char* FirefoxFormat::historyQuery() const {
    return "SELECT DISTINCT rev_host FROM moz_places p WHERE p.hidden = 0 AND EXISTS "
           "(SELECT 1 FROM moz_historyvisits v WHERE v.place_id = p.id AND v.visit_type != 8)";
}

// Firefox keeps a place's host reversed, with a trailing dot: "moc.elgoog.www.".
std::string FirefoxFormat::historyHost(std::string_view reversedHost) const {
    std::string host(reversedHost.rbegin(), reversedHost.rend());
    if (!host.empty() && host.front() == '.') host.erase(0, 1);
    return host;
}

}  // namespace cw
