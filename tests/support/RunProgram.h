#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cw::test {

// How a program ended and what it wrote.
struct ProgramRun {
    double wallMs = 0;    // from just before the spawn until the program had been waited for
    int exitStatus = -1;  // -1 when a signal ended it
    std::string output;   // standard output, when captured
    std::string errors;   // standard error, when captured
};

// Each of these runs a program (argv[0] a path, or a name found on PATH) with its arguments, no
// shell in between, and waits for it. Its standard input is empty. They raise std::runtime_error
// when it cannot start.

// Runs a program with its standard output captured or discarded; its standard error is the caller's.
ProgramRun runProgram(const std::vector<std::string>& argv, bool captureOutput);

// Runs a program as above, its output discarded; raises std::runtime_error also when it does not
// exit with 0.
void runProgram(const std::vector<std::string>& argv);

// Runs a command-line program with both its streams captured and this process's environment, the
// variables given replacing or adding to it, and an empty value removing one. whileRunning, if
// given, runs once the program has started, with its process id (to signal it), before the wait.
ProgramRun runCommand(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment = {},
                      const std::function<void(pid_t)>& whileRunning = {});

// Runs a command-line program as runCommand does, but with its standard error on a terminal of its
// own (a new pseudo-terminal); `errors` is what it wrote there, every byte, as the terminal passed it on.
ProgramRun runOnTerminal(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace cw::test
