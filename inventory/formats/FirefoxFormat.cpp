#include "inventory/formats/FirefoxFormat.h"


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

}  // namespace cw
