#pragma once

#include <ostream>

namespace cw::cli {

// The window's running-browser guard, on the command line: true when no browser runs. Otherwise its
// message, which names the running browsers, goes to err; no one is there to close them, so the
// guard asks once.
bool noBrowserRuns(std::ostream& err);

}  // namespace cw::cli
