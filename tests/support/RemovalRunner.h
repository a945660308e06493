#pragma once

#include <functional>
#include <string>
#include <vector>

#include "inventory/CookieTable.h"
#include "removal/KeepList.h"

namespace cw::test {

// What a removal run over fakes left behind.
struct RemovalOutcome {
    std::vector<std::string> boxes;  // the texts of the boxes it showed
    std::string backupPath;          // empty when it kept no backup
};

// Runs the removal worker over the table to its end, with the keep list and backups in folder;
// afterEach runs after each record handled (its 1-based count).
RemovalOutcome runRemoval(CookieTable& table, const KeepList& keep, const std::string& backupFolder,
                          const std::function<void(std::int32_t)>& afterEach = {});

// Every row of a table, each column as its type and the hex of its bytes, sorted: equal dumps
// mean byte-identical rows.
std::vector<std::string> dumpRows(const std::string& databasePath, const std::string& table);

}  // namespace cw::test
