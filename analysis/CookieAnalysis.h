#pragma once

#include <cstdint>
#include <string>

#include "inventory/CookieTable.h"
#include "platform/HttpClient.h"
#include "platform/PhaseCallbacks.h"
#include "platform/Settings.h"

namespace cw {

// How an analysis went: its outcome, the failure's sentence for the user, and how many records
// it marked tracking (those of the batches answered before a failure included).
struct AnalysisResult {
    PhaseOutcome outcome = PhaseOutcome::Done;
    std::string failure;
    std::int32_t trackingCount = 0;
};

// Lists the table's domains and asks the verdict source the settings name (the reputation service,
// else the tracker lists) about each, in batches of 100 in the list's order, writing the verdicts
// into the table. Progress counts the domains put into a batch. A failure ends the run and
// keeps the verdicts already written; one that comes of a cancel is no failure.
AnalysisResult analyseCookies(CookieTable& table, HttpClient& http, const Settings& config,
                              const PhaseCallbacks& callbacks);

}  // namespace cw
