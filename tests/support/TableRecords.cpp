#include "TableRecords.h"

namespace cw::test {
namespace {

RecordId appendSource(CookieTable& table, DomainList& domains, const CookieSource& source) {
    const auto before = table.size();
    appendCookie(table, domains, source);
    return static_cast<RecordId>(before);
}

std::optional<std::string_view> viewOf(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

}  // namespace

RecordId appendKey(CookieTable& table, DomainList& domains, const StoreKey& key, StoreIndex store) {
    if (const auto* chrome = std::get_if<ChromeRowKey>(&key))
        return appendSource(table, domains,
                            {.browser = Browser::Chrome,
                             .number = chrome->creationUtc,
                             .host = chrome->hostKey,
                             .name = chrome->name,
                             .path = chrome->path,
                             .partition = viewOf(chrome->topFrameSiteKey),
                             .file = {},
                             .store = store});
    if (const auto* firefox = std::get_if<FirefoxRowKey>(&key))
        return appendSource(table, domains,
                            {.browser = Browser::Firefox,
                             .number = firefox->id,
                             .host = viewOf(firefox->host),
                             .name = viewOf(firefox->name),
                             .path = viewOf(firefox->path),
                             .partition = viewOf(firefox->originAttributes),
                             .file = {},
                             .store = store});
    return appendIeEntry(table, domains, "", "", "", std::get<IeFileKey>(key).path);
}

RecordId appendIeEntry(CookieTable& table, DomainList& domains, const std::string& name, const std::string& host,
                       const std::string& path, const std::string& file) {
    return appendSource(table, domains,
                        {.browser = Browser::InternetExplorer,
                         .number = 0,
                         .host = host,
                         .name = name,
                         .path = path,
                         .partition = std::nullopt,
                         .file = file,
                         .store = 0});
}

}  // namespace cw::test
