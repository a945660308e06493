#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "inventory/ChromeSourceColumns.h"
#include "inventory/StoreLocation.h"
#include "platform/PhaseCallbacks.h"
#include "removal/ShortTransactions.h"

namespace cw {

// A row that is in its store after a restore, as the load reads it: the store, the row's number
// (Chrome's creation_utc, Firefox's id, a fresh one where its own was taken) and its host, name,
// path and partition, every byte as stored (nullopt for NULL or a column the store lacks), and a
// Chrome row's source columns.
struct RestoredRow {
    StoreFormat format = StoreFormat::Chromium;
    std::string storePath;
    std::int64_t number = 0;
    std::optional<std::string> host;
    std::optional<std::string> name;
    std::optional<std::string> path;
    std::optional<std::string> partition;
    ChromeSourceColumns source{};
};

// What became of a restore.
struct RestoreReport {
    bool browsersRunning = false;  // the guard was cancelled: nothing was touched
    bool cancelled = false;        // stopped on request; what came back so far stays
    std::int64_t restored = 0;
    std::int64_t alreadyThere = 0;     // found in their stores as they were
    std::int64_t taken = 0;            // left: their place is taken by another cookie
    std::vector<std::string> refused;  // a sentence for each store or file left untouched
    // The database rows restored or found there, in the order put back; never one left as taken,
    // nor one the backup does not hold the whole key of (its store has gained a key column since),
    // which the next load lists as its store now holds it.
    std::vector<RestoredRow> rows;
};

// Puts the cookies of a backup back into their stores. browsersClosed runs first (the running-browser
// guard: false when the user cancelled) and nothing is touched without it. Each store is found by
// its path and must still have every column the backup holds; a store that does not is refused
// with a sentence. Every row goes back with every column as it was, except that an integer key
// (Firefox's id) given since to another cookie is replaced by a fresh one. A row whose unique key
// is taken is left and counted, never overwritten; a row already in its store as it was counts as
// there. A store's rows go back in transactions of about transactionTime each, and the rows of each
// are marked restored in the backup once it is committed, so a restore that stops halfway puts back
// only the rest next time, and nothing twice; a transaction that fails is rolled back whole, and
// its store is named with the error. Progress counts the rows and files handled. A cookie file goes
// back only where no file stands. Raises std::runtime_error with a sentence when the backup cannot
// be read.
RestoreReport restoreBackup(const std::string& backupPath, const std::function<bool()>& browsersClosed,
                            const PhaseCallbacks& callbacks = {},
                            std::chrono::milliseconds transactionTime = kWriteTransactionTime);

// The sentence that tells the user what came back and what was left.
std::string restoreSummary(const RestoreReport& report);

}  // namespace cw
