#pragma once

#include <functional>
#include <string>
#include <vector>

#include "inventory/CookieTable.h"
#include "removal/CookieRemoval.h"
#include "removal/KeepList.h"

namespace cw::test {

// What a removal run left behind.
struct RemovalOutcome {
    std::vector<std::string> told;  // what the user is told: its failure, or its summary where it has one
    std::string backupPath;         // empty when it kept no backup
};

// What the user is told of a removal: its failure, or its summary where it has one.
std::vector<std::string> toldOf(const RemovalResult& result);

// Runs the removal over the table to its end, with the keep list and backups in folder; afterEach
// runs after each record handled (its 1-based count).
RemovalOutcome runRemoval(CookieTable& table, const KeepList& keep, const std::string& backupFolder,
                          const std::function<void(std::int32_t)>& afterEach = {});

// Every row of a table, each column as its type and the hex of its bytes, sorted: equal dumps
// mean byte-identical rows.
std::vector<std::string> dumpRows(const std::string& databasePath, const std::string& table);

}  // namespace cw::test
