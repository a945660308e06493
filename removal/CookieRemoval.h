#pragma once

#include <cstdint>
#include <string>

#include "inventory/CookieTable.h"
#include "platform/PhaseCallbacks.h"

namespace cw {

// What became of the tracking cookies of one removal.
struct RemovalTally {
    std::int32_t removed = 0;
    std::int32_t changed = 0;      // gone or changed since they were listed; left alone
    std::int32_t undeletable = 0;  // kept because their cookie file could not be deleted

    std::int32_t handled() const { return removed + changed + undeletable; }
};

// How a removal went: its outcome, the failure's sentence for the user, and the tally of the
// records handled before it ended.
struct RemovalResult {
    PhaseOutcome outcome = PhaseOutcome::Done;
    std::string failure;
    RemovalTally tally;

    // What the user is told of a run that ended well: how many cookies were removed, and how many
    // were left alone and why.
    std::string summary() const;
};

// Deletes every tracking cookie from its own store (an Internet Explorer cookie's file, a Chrome or
// Firefox cookie's row in its record's store, opened when first needed), each deletion committed by
// itself so that a failure loses no work, and drops its record from the table. A failed deletion
// ends the run at that record; the records not yet handled stay tracking. A row or file that has
// gone or changed since it was listed is left alone and counted. Progress counts the tracking
// records handled; a cancel ends the run after the record in hand. Every store is closed before it
// returns, so the browsers can have them back at once.
RemovalResult removeTrackingCookies(CookieTable& table, const PhaseCallbacks& callbacks);

}  // namespace cw
