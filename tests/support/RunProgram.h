#pragma once

#include <string>
#include <vector>

namespace cw::test {

// How a program ended and what it printed.
struct ProgramRun {
    double wallMs = 0;  // from just before the spawn until the program had been waited for
    int exitStatus = -1;
    std::string output;  // standard output, when captured
};

// Runs a program (found on PATH) with its arguments, argv[0] included, no shell in between, and
// waits for it. Its standard output is captured or discarded; its standard error is the caller's.
// Raises std::runtime_error when it cannot start.
ProgramRun runProgram(const std::vector<std::string>& argv, bool captureOutput);

// Runs a program as above, its output discarded; raises std::runtime_error also when it does not
// exit with 0.
void runProgram(const std::vector<std::string>& argv);

}  // namespace cw::test
