#include "RemovalRunner.h"

#include <algorithm>

#include "BrowserStores.h"
#include "FakeMainThread.h"
#include "ScriptedMessageBoxes.h"
#include "removal/RemovalWorker.h"

namespace cw::test {

RemovalOutcome runRemoval(CookieTable& table, const KeepList& keep, const std::string& backupFolder,
                          const std::function<void(std::int32_t)>& afterEach) {
    FakeMainThread main;
    ScriptedMessageBoxes boxes;
    RemovalOutcome outcome;
    RemovalWorker worker(RemovalContext{table,
                                        main,
                                        boxes,
                                        {keep, backupFolder},
                                        [&](std::size_t done, std::size_t) {
                                            if (afterEach) afterEach(static_cast<std::int32_t>(done));
                                        },
                                        [&](const RemovalResult& result) { outcome.backupPath = result.backupPath; }});
    worker.start();
    worker.join();
    for (const auto& box : boxes.shownBoxes()) outcome.boxes.push_back(box.text);
    return outcome;
}

std::vector<std::string> dumpRows(const std::string& databasePath, const std::string& table) {
    SqliteFile db(databasePath);
    std::string columns;
    for (const auto& name : db.rows("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid")) {
        if (!columns.empty()) columns += " || '|' || ";
        columns += "typeof(\"" + name + "\") || ':' || hex(\"" + name + "\")";
    }
    auto rows = db.rows("SELECT " + columns + " FROM " + table);
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace cw::test
