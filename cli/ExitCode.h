#pragma once

namespace cw::cli {

// The documented exit codes of crumbwarden-cli. When several apply, the first in this order wins:
// usage, a running browser, a failure, an interrupt, rows left.
enum class ExitCode {
    Done = 0,
    Failed = 1,
    Usage = 2,
    BrowserRunning = 3,
    RowsLeft = 4,       // done, but rows the run meant to remove or restore were left
    Interrupted = 130,  // stopped by Ctrl-C (or SIGTERM) at a safe point
};

inline int toStatus(ExitCode code) { return static_cast<int>(code); }

// Of two ways a run ended, the one its exit status tells: the first in the order above.
ExitCode firstOf(ExitCode a, ExitCode b);

}  // namespace cw::cli
