#include "inventory/formats/ChromiumFormat.h"

#include <algorithm>
#include <filesystem>

namespace cw {
namespace {

constexpr RecordColumns kColumns{"creation_utc", "host_key", "name", "path", "top_frame_site_key"};

std::string owned(std::optional<std::string_view> text) { return std::string(text.value_or(std::string_view())); }

}  // namespace

const RecordColumns& ChromiumFormat::recordColumns() const { return kColumns; }

// The top frame site came with partitioning, the source scheme and port before it, the cross-site
// ancestor after it.
bool ChromiumFormat::isLaterColumn(std::string_view column) const {
    return column == kColumns.partition ||
           std::any_of(kChromeSourceColumns.begin(), kChromeSourceColumns.end(),
                       [&](const ChromeSourceColumn& source) { return source.name == column; });
}

// creation_utc is not unique: the key holds the row's texts too. They are NOT NULL columns, so a
// NULL one is matched as the empty text the store holds.
StoreKey ChromiumFormat::keyOf(const CookieSource& row) const {
    ChromeRowKey key{row.number, owned(row.host), owned(row.name), owned(row.path)};
    if (row.partition) key.topFrameSiteKey.emplace(*row.partition);
    key.source = row.source;
    return key;
}

KeyMatch ChromiumFormat::matchOf(const StoreKey& storeKey) const {
    const auto& key = std::get<ChromeRowKey>(storeKey);
    // Rows may agree in every other column: partitioned ones of two top frame sites, and ones that
    // pages of two schemes or ports set, or with and without another site's frame above them.
    KeyMatch match(cookieTable());
    match.equals(kColumns.number, key.creationUtc);
    match.equals(kColumns.host, key.hostKey);
    match.equals(kColumns.name, key.name);
    match.equals(kColumns.path, key.path);
    if (key.topFrameSiteKey) match.equals(kColumns.partition, *key.topFrameSiteKey);
    for (const auto& column : kChromeSourceColumns) {
        if (const auto& value = key.source.*column.value) match.equals(column.name, *value);
    }
    return match;
}

std::string ChromiumFormat::historyPath(const std::string& storePath) const {
    auto profile = std::filesystem::path(storePath).parent_path();
    if (profile.filename() == "Network") profile = profile.parent_path();
    return (profile / "History").string();
}

// Visits that showed a page in a tab, at the end of their redirect chain (an ad's click-through
// redirects on; a frame shows no page). The low byte of a transition is its core type (3 and 4:
// subframes); 0x20000000 ends a chain.
const char* ChromiumFormat::historyQuery() const {
    return "SELECT url FROM urls WHERE id IN (SELECT url FROM visits "
           "WHERE (transition & 255) NOT IN (3, 4) AND (transition & 536870912) != 0)";
}

// The page's host from an http or https address; empty for other schemes.
std::string ChromiumFormat::historyHost(std::string_view url) const {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (!url.starts_with(scheme)) continue;
        url.remove_prefix(scheme.size());
        url = url.substr(0, url.find_first_of("/?#"));
        if (const auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
        if (url.starts_with('[')) return {};  // an address, no site
        return std::string(url.substr(0, url.find(':')));
    }
    return {};
}

}  // namespace cw
