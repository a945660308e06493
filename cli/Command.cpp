/*
 * Gives commands their defaults: no operands are taken, and the browser guard is handed to the
 * command line's single check.
 */
#include "cli/Command.h"

#include "cli/BrowserCheck.h"

namespace cw::cli {

std::size_t Command::takeArguments(const GivenOptions& /*options*/, const std::vector<std::string>& /*operands*/) {
    return 0;
}

bool Command::browsersClosed(std::ostream& err) { return noBrowserRuns(err); }

}  // namespace cw::cli
