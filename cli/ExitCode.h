#pragma once

namespace cw::cli {

// The documented exit codes of crumbwarden-cli. When several apply, the first in this order wins:
// usage, a running browser, a failure.
enum class ExitCode {
    Done = 0,
    Failed = 1,
    Usage = 2,
    BrowserRunning = 3,
};

inline int toStatus(ExitCode code) { return static_cast<int>(code); }

}  // namespace cw::cli
