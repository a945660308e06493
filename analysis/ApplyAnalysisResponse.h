#pragma once

#include <cstdint>
#include <string>

#include "inventory/CookieTable.h"

namespace cw {

// Writes the verdicts of one answer of the reputation service into the table: every record whose
// Domain equals an entry's "u" exactly gets the entry's "s" as Severity with its text, and each
// record marked tracking adds one to trackingCount. Entries are applied in document order; an
// answer that cannot be read raises std::runtime_error with a message for the user, and what was
// applied before the failure stays. The table's view is left on the last domain handled.
void applyAnalysisResponse(const std::string& body, CookieTable& table, std::int32_t& trackingCount);

// The text shown for a severity code; codes the service does not define read "Unknown".
std::string verdictText(std::int32_t severity);

}  // namespace cw
