#pragma once

#include <memory>
#include <ostream>

#include "inventory/CookieTable.h"
#include "platform/PhaseCallbacks.h"

namespace cw::cli {

// This user's cookies, read as the window's "Get Cookie Lists" reads them: every store that
// discovery finds, through the same readers. A store discovery could not look into, or that is
// there but could not be read, is reported and the others are read all the same.
struct CookieInventory {
    CookieTable table;
    bool failed = false;     // discovery or a store reported an error: some cookies may be missing
    bool cancelled = false;  // the load was cancelled: some stores were not read
};

// Runs the window's running-browser guard first, as the window does before reading: while a
// browser runs, its message (which names the browsers) goes to err and nothing is read (null).
// Discovery's messages go to err too.
std::unique_ptr<CookieInventory> readCookiesUnlessBrowserRuns(std::ostream& err, const PhaseCallbacks& callbacks = {});

}  // namespace cw::cli
