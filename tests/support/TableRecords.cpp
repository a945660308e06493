/*
 * Turns a reader's store key into the CookieTable record it stands for, so tests can build tables
 * without reading real stores. appendKey dispatches on the variant's alternative. ChromeRowKey and
 * FirefoxRowKey copy their columns into the record's fields. An IeFileKey goes through
 * appendIeEntry as an entry with empty texts and only its file path.
 */
#include "TableRecords.h"

namespace cw::test {
namespace {

// A missing column stays nullopt rather than becoming an empty view, so absent and empty text
// remain distinct; the view points into the key's string.
std::optional<std::string_view> viewOf(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

}  // namespace

RecordId appendKey(CookieTable& table, const StoreKey& key, StoreIndex store) {
    if (const auto* chrome = std::get_if<ChromeRowKey>(&key))
        return table.append({.browser = Browser::Chrome,
                             .number = chrome->creationUtc,
                             .host = chrome->hostKey,
                             .name = chrome->name,
                             .path = chrome->path,
                             .partition = viewOf(chrome->topFrameSiteKey),
                             .file = {},
                             .store = store,
                             .source = chrome->source});
    if (const auto* firefox = std::get_if<FirefoxRowKey>(&key))
        return table.append({.browser = Browser::Firefox,
                             .number = firefox->id,
                             .host = viewOf(firefox->host),
                             .name = viewOf(firefox->name),
                             .path = viewOf(firefox->path),
                             .partition = viewOf(firefox->originAttributes),
                             .file = {},
                             .store = store});
    // Any other alternative is read as IeFileKey; std::get throws bad_variant_access if the key
    // holds something else. The store argument is not passed on.
    return appendIeEntry(table, "", "", "", std::get<IeFileKey>(key).path);
}

RecordId appendIeEntry(CookieTable& table, const std::string& name, const std::string& host, const std::string& path,
                       const std::string& file) {
    // Internet Explorer records always have number 0, no partition and store 0; only the file
    // identifies the entry.
    return table.append({.browser = Browser::InternetExplorer,
                         .number = 0,
                         .host = host,
                         .name = name,
                         .path = path,
                         .partition = std::nullopt,
                         .file = file,
                         .store = 0});
}

}  // namespace cw::test
