#pragma once

#include <cstddef>
#include <vector>

#include "inventory/CookieTable.h"
#include "removal/Restore.h"

namespace cw {

// Appends the rows a restore put back to a loaded table as records not analysed yet, so that no
// removal takes them without a new analysis. Each joins the table's store of its path, as the load
// would have read it; a row of a store the table does not hold, one without a host, and one a live
// record already names are left out, so that a row is listed once however often it comes back.
// Returns how many were appended.
std::size_t appendRestoredRows(CookieTable& table, const std::vector<RestoredRow>& rows);

}  // namespace cw
