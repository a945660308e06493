#pragma once

#include <ostream>

namespace cw::cli {

// The running-browser guard on the command line: true when no browser runs. Otherwise its message,
// which names the running browsers, goes to err; no one is there to close them, so it looks once.
bool noBrowserRuns(std::ostream& err);

}  // namespace cw::cli
