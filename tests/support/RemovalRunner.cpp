/*
 * Test helpers around cookie removal and database comparison. runRemoval wraps
 * removeTrackingCookies with a progress callback and reduces its result to what the user would be
 * told plus the backup path. dumpRows renders a SQLite table so that two database states can be
 * compared byte for byte.
 */
#include "RemovalRunner.h"

#include <algorithm>

#include "BrowserStores.h"

namespace cw::test {

std::vector<std::string> toldOf(const RemovalResult& result) {
    // A failed run reports only its failure, even when a summary also exists; a run with neither
    // gives an empty list.
    if (result.outcome == PhaseOutcome::Failed) return {result.failure};
    if (result.hasSummary()) return {result.summary()};
    return {};
}

RemovalOutcome runRemoval(CookieTable& table, const KeepList& keep, const std::string& backupFolder,
                          const std::function<void(std::int32_t)>& afterEach) {
    PhaseCallbacks callbacks;
    // The total passed to progress is ignored; done is narrowed to the 32-bit count that afterEach
    // takes.
    callbacks.progress = [&](std::size_t done, std::size_t) {
        if (afterEach) afterEach(static_cast<std::int32_t>(done));
    };
    const RemovalResult result = removeTrackingCookies(table, {keep, backupFolder}, callbacks);
    return {toldOf(result), result.backupPath};
}

std::vector<std::string> dumpRows(const std::string& databasePath, const std::string& table) {
    SqliteFile db(databasePath);
    std::string columns;
    // typeof is kept beside hex because SQLite's hex renders integer 1 and text '1' alike as 31,
    // so only "integer:31" and "text:31" tell them apart; columns are joined with '|' in
    // declaration order.
    for (const auto& name : db.rows("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid")) {
        if (!columns.empty()) columns += " || '|' || ";
        columns += "typeof(\"" + name + "\") || ':' || hex(\"" + name + "\")";
    }
    auto rows = db.rows("SELECT " + columns + " FROM " + table);
    // Sorting makes the dump independent of the order in which SQLite returns the rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace cw::test
