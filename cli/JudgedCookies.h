#pragma once

#include <memory>
#include <ostream>

#include "cli/CookieInventory.h"
#include "cli/ExitCode.h"
#include "platform/Settings.h"

namespace cw::cli {

// This user's cookies, read and judged as the window's first two steps do.
struct JudgedCookies {
    std::unique_ptr<CookieInventory> inventory;  // null when a browser runs
    // How the run went so far: a browser runs, a store could not be found, the analysis failed
    // (its sentence is on err already), Ctrl-C; Done when every cookie was read and judged.
    ExitCode status = ExitCode::Done;
    bool judged = false;  // every domain has its verdict
};

// Runs the guard, reads every store and judges every domain by the source the settings choose,
// each phase with its progress line; Ctrl-C stops it between two steps, and err says how far it got.
JudgedCookies readAndJudgeCookies(const Settings& settings, std::ostream& err);

}  // namespace cw::cli
