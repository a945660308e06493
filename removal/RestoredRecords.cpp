#include "removal/RestoredRecords.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "inventory/formats/StoreFormats.h"

namespace cw {
namespace {

std::optional<StoreIndex> storeIndexOf(const CookieTable& table, const RestoredRow& row) {
    const auto& stores = table.stores();
    const auto at = std::find_if(stores.begin(), stores.end(), [&](const StoreLocation& store) {
        return store.format == row.format && store.path == row.storePath;
    });
    if (at == stores.end()) return std::nullopt;
    return static_cast<StoreIndex>(at - stores.begin());
}

std::optional<std::string_view> viewOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

CookieSource sourceOf(const RestoredRow& row, StoreIndex store) {
    return {.browser = databaseFormatOf(row.format).browser(),
            .number = row.number,
            .host = viewOf(row.host),
            .name = viewOf(row.name),
            .path = viewOf(row.path),
            .partition = viewOf(row.partition),
            .file = {},
            .store = store,
            .source = row.source};
}

}  // namespace

std::size_t appendRestoredRows(CookieTable& table, const std::vector<RestoredRow>& rows) {
    std::vector<CookieSource> sources;
    std::vector<StoreKey> keys;
    for (const auto& row : rows) {
        // As the load skips it: a record without a domain could be neither analysed nor removed.
        if (!row.host || row.host->empty() || row.host->front() == '\0') continue;
        const auto store = storeIndexOf(table, row);
        if (!store) continue;
        sources.push_back(sourceOf(row, *store));
        keys.push_back(databaseFormatOf(row.format).keyOf(sources.back()));
    }
    // A live record with the same store and key already shows the row. One look-up a record, by the
    // row's number, keeps this to one pass over a table of a million cookies.
    std::unordered_multimap<std::string, std::size_t> byNumber;
    for (std::size_t i = 0; i < sources.size(); ++i) byNumber.emplace(std::to_string(sources[i].number), i);
    std::vector<bool> listed(sources.size(), false);
    for (const RecordId id : table.allRecords()) {
        const auto [first, last] = byNumber.equal_range(table.shownText(id, ShownField::Id));
        for (auto at = first; at != last; ++at) {
            const std::size_t i = at->second;
            if (listed[i]) continue;
            const CookieRecord record = table.record(id);
            listed[i] = record.store == sources[i].store && record.key == keys[i];
        }
    }
    std::vector<CookieSource> appended;
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (!listed[i]) appended.push_back(sources[i]);
    table.appendAll(appended);
    return appended.size();
}

}  // namespace cw
