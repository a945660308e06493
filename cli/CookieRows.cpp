/*
 * Turns cookie table records into CookieRow values for output. The store's browser, profile and
 * path are set first, then the record's key fills host, name, path and partition according to its
 * kind. cookieRows keeps the table's order and filters by exact browser name and by domain.
 */
#include "cli/CookieRows.h"

#include <variant>

#include "cli/TextMatch.h"

namespace cw::cli {
namespace {

// Lets std::visit take one lambda for each kind of key.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

CookieRow rowOf(const CookieTable& table, const CookieRecord& record) {
    CookieRow row;
    row.severity = record.severity;
    row.reason = record.reason;
    // A record whose store is not found keeps these three fields empty unless its key fills them.
    if (const StoreLocation* store = table.storeOf(record)) {
        row.browser = store->browser;
        row.profile = store->profile;
        row.store = store->path;
    }
    std::visit(Overloaded{
                   [&](const IeFileKey& key) {
                       row.browser = "Internet Explorer";
                       row.store = key.path;
                       row.host = record.domain;
                       row.name = record.name;
                       row.path = record.path;
                   },
                   [&](const ChromeRowKey& key) {
                       row.host = key.hostKey;
                       row.name = key.name;
                       row.path = key.path;
                       row.partition = key.topFrameSiteKey;
                   },
                   [&](const FirefoxRowKey& key) {
                       // The Firefox key's fields are optional; a missing one becomes an empty
                       // string.
                       row.host = key.host.value_or("");
                       row.name = key.name.value_or("");
                       row.path = key.path.value_or("");
                       row.partition = key.originAttributes;
                   },
               },
               record.key);
    return row;
}

}  // namespace

const char* verdictName(Severity severity) {
    switch (severity) {
        case Severity::Tracking:
            return "tracking";
        case Severity::Safe:
            return "safe";
        case Severity::Unknown:
            return "unknown";
        case Severity::NotAnalysed:
            // NotAnalysed, and any value outside the enum, falls through to "unanalysed".
            break;
    }
    return "unanalysed";
}

CookieRow cookieRow(const CookieTable& table, RecordId id) { return rowOf(table, table.record(id)); }

std::vector<CookieRow> cookieRows(const CookieTable& table, const CookieFilter& filter) {
    std::vector<CookieRow> rows;
    for (const RecordId id : table.allRecords()) {
        CookieRow row = rowOf(table, table.record(id));
        if (filter.browser && row.browser != *filter.browser) continue;
        if (filter.domain && !hostIsWithin(row.host, *filter.domain)) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace cw::cli
