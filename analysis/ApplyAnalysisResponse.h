#pragma once

#include <cstdint>
#include <string>

#include "inventory/CookieTable.h"

namespace cw {

// Writes the verdicts of one answer of the reputation service into the table: every record whose
// domain equals an entry's "u" (every byte as written, letter case aside) gets the entry's "s" as
// its severity, with its text, and trackingCount follows the number of records marked tracking.
// Entries are applied in document order; an answer that cannot be read raises std::runtime_error
// with a message for the user, and what was applied before the failure stays.
void applyAnalysisResponse(const std::string& body, CookieTable& table, std::int32_t& trackingCount);

// The severity of one of the service's codes (-1, 0, 1, 2); any other code is Unknown.
Severity severityOfCode(std::int32_t code);

// The text shown for a severity.
std::string verdictText(Severity severity);

}  // namespace cw
