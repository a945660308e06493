/*
 * Ranks two exit codes by a fixed priority and returns the one that ranks higher.
 */
#include "cli/ExitCode.h"

#include <algorithm>
#include <array>

namespace cw::cli {

ExitCode firstOf(ExitCode a, ExitCode b) {
    constexpr std::array order{ExitCode::Usage,       ExitCode::BrowserRunning, ExitCode::Failed,
                               ExitCode::Interrupted, ExitCode::RowsLeft,       ExitCode::Done};
    // Compares positions in order: Failed comes before RowsLeft, so firstOf(RowsLeft, Failed) is
    // Failed.
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b) ? a : b;
}

}  // namespace cw::cli
