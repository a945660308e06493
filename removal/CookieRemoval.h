#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "inventory/CookieTable.h"
#include "platform/PhaseCallbacks.h"
#include "removal/KeepList.h"
#include "removal/ShortTransactions.h"

namespace cw {

// What became of the tracking cookies of one removal.
struct RemovalTally {
    std::int32_t removed = 0;
    std::int32_t changed = 0;      // gone or changed since they were listed; left alone
    std::int32_t undeletable = 0;  // kept because their cookie file could not be deleted
    std::int32_t sharedStore = 0;  // kept because their store has more than one name
    std::int32_t sharedFile = 0;   // kept because their cookie file holds cookies that are not tracking
    std::int32_t kept = 0;         // their sites are on the user's keep list
    std::int32_t stopped = 0;      // left in place, and listed, when the run stopped at a failure
};

// How a removal went: its outcome, the failure's sentence for the user, the tally of the records
// handled before it ended, and the run's backup.
struct RemovalResult {
    PhaseOutcome outcome = PhaseOutcome::Done;
    std::string failure;
    RemovalTally tally;
    std::string backupPath;  // empty when the run removed nothing

    // Whether a run that ended well has something to tell: a cookie removed, or left for a reason
    // other than the keep list.
    bool hasSummary() const;
    // What the user is told of such a run: how many cookies were removed, and how many were left
    // alone and why.
    std::string summary() const;
};

// Where the removal looks and writes besides the table.
struct RemovalSettings {
    const KeepList& keep;      // the sites whose cookies stay
    std::string backupFolder;  // where the run's backup goes
    // How long one transaction on a store may go on before it is committed.
    std::chrono::milliseconds transactionTime = kWriteTransactionTime;
};

// Whether a removal would only read the record's store, and so leave its row: the store has more
// than one name (a hard link). Told without opening the store, as a dry run tells it.
bool storeIsOnlyRead(const CookieTable& table, const CookieRecord& record);

// Deletes every tracking cookie whose site the keep list does not name (those are counted and
// stay) from its own store (an Internet Explorer cookie's file, a Chrome or Firefox cookie's row in
// its record's store, opened when first needed), and drops its record from the table. Before the
// first deletion every cookie to remove is copied whole into a new backup, committed; a backup that
// cannot be written stops the run before it deletes anything, with a sentence. A store's rows are
// deleted in transactions of about settings.transactionTime each (kWriteTransactionTime: a browser
// that starts meanwhile waits no longer), and a record leaves the table when its transaction is
// committed. A failure ends the run: the open transaction is rolled back whole, so its records stay
// tracking, as do the records not yet handled, and the failure's sentence says how many were
// removed and how many left. A store that more than one name (a hard link) reaches is never
// written, and an Internet Explorer file that also holds cookies that are not tracking is never
// deleted: their tracking cookies stay listed. A row or file that has gone or changed since it was
// listed is left alone and counted. Progress counts the tracking records handled; a cancel ends the
// run after the record in hand, its transaction committed. Every store and the backup are closed
// before it returns, so the browsers can have their stores back at once.
RemovalResult removeTrackingCookies(CookieTable& table, const RemovalSettings& settings,
                                    const PhaseCallbacks& callbacks);

}  // namespace cw
