#pragma once

#include <string>
#include <vector>

namespace cw::bench {

// How a child process ended and what it printed.
struct ChildRun {
    double wallMs = 0;  // from just before the spawn until the child had been waited for
    int exitStatus = -1;
    std::string output;  // standard output, when captured
};

// Runs a program (looked up in PATH) with the arguments, argv[0] included, and waits for it. Its
// standard output is captured or sent to /dev/null; its standard error is the caller's. Raises
// std::runtime_error when it cannot be started.
ChildRun runChild(const std::vector<std::string>& argv, bool captureOutput);

}  // namespace cw::bench
